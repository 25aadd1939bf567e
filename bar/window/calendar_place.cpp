#include "calendar_place.h"

#include <algorithm>

namespace barhost {

namespace {

// Keeps [start, start + length) inside [low, high); a calendar longer than the
// screen starts at its low end.
LONG within(LONG start, LONG length, LONG low, LONG high) {
    return std::max(low, std::min(start, high - length));
}

} // namespace

POINTL calendarPlace(const RECTL& clock, SIZEL calendar, const RECTL& screen, DockEdge edge) {
    const LONG below = clock.yBottom - calendar.cy;
    const LONG above = clock.yTop;
    POINTL at{clock.xLeft, below};
    switch (edge) {
    case DockEdge::Top: at.y = below; break;
    case DockEdge::Bottom: at.y = above; break;
    case DockEdge::Left: at = {clock.xRight, clock.yTop - calendar.cy}; break;
    case DockEdge::Right: at = {clock.xLeft - calendar.cx, clock.yTop - calendar.cy}; break;
    case DockEdge::Floating: at.y = below >= screen.yBottom ? below : above; break;
    }
    at.x = within(at.x, calendar.cx, screen.xLeft, screen.xRight);
    at.y = within(at.y, calendar.cy, screen.yBottom, screen.yTop);
    return at;
}

} // namespace barhost
