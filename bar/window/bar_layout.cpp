#include "bar_layout.h"

#include "monitor_geometry.h"

#include <algorithm>
#include <cmath>

namespace barhost {

LONG toDevice(LONG logical, double scale) {
    const auto device = static_cast<LONG>(std::lround(logical * scale));
    return logical > 0 ? std::max<LONG>(device, 1) : device;
}

LONG toLogical(LONG device, double scale) {
    return scale > 0 ? static_cast<LONG>(std::lround(device / scale)) : device;
}

namespace {

bool isSide(DockEdge edge) {
    return edge == DockEdge::Left || edge == DockEdge::Right;
}

// Along: the direction the clocks follow each other; across: the bar's thickness.
struct Extent {
    LONG along;
    LONG across;
};

} // namespace

// Four 2-pixel marks down the middle of the grip's long side, 3 in from its edge.
std::vector<RECTL> gripDots(const RECTL& grip, bool vertical, double scale) {
    std::vector<RECTL> dots;
    const LONG size = toDevice(2, scale), in = toDevice(3, scale);
    const LONG centre = vertical ? (grip.xLeft + grip.xRight) / 2 : (grip.yBottom + grip.yTop) / 2;
    for (LONG offset : {-9, -3, 3, 9}) {
        const LONG along = centre + toDevice(offset, scale) - size / 2;
        if (vertical)
            dots.push_back(RECTL{along, grip.yTop - in - size, along + size, grip.yTop - in});
        else
            dots.push_back(RECTL{grip.xLeft + in, along, grip.xLeft + in + size, along + size});
    }
    return dots;
}

namespace {

// The one proportion that brings clocks of these extents into `room` beside
// the grip and the gaps; 1 when they fit as they are.
double fitProportion(const std::vector<Extent>& sizes, Extent room, LONG fixedAlong) {
    double along = 0, across = 0;
    for (const Extent& e : sizes) {
        along += e.along;
        across = std::max<double>(across, e.across);
    }
    double f = 1.0;
    if (along > 0 && fixedAlong + along > room.along)
        f = std::max<double>(room.along - fixedAlong, 1.0) / along;
    if (across > room.across && room.across > 0) f = std::min(f, room.across / across);
    return f;
}

} // namespace

BarGeometry layoutBar(const BarConfig& config, double scale, std::optional<SIZEL> room) {
    BarGeometry g;
    g.vertical = isSide(config.edge);
    const LONG grip = toDevice(kGripLogical, scale);
    const LONG gap = toDevice(kGapLogical, scale);
    std::vector<Extent> sizes;
    for (const ClockConfig& c : config.clocks) {
        const LONG w = toDevice(c.width, scale), h = toDevice(c.height, scale);
        sizes.push_back(g.vertical ? Extent{h, w} : Extent{w, h});
    }
    const LONG gaps = gap * static_cast<LONG>(sizes.empty() ? 0 : sizes.size() - 1);
    if (room) {
        const Extent r = g.vertical ? Extent{room->cy, room->cx} : Extent{room->cx, room->cy};
        const double f = fitProportion(sizes, r, grip + gaps);
        if (f < 1.0) {
            g.shrunk = true;
            for (Extent& e : sizes) // rounded down: the row must not pass the room
                e = Extent{std::max<LONG>(1, static_cast<LONG>(e.along * f)),
                           std::max<LONG>(1, static_cast<LONG>(e.across * f))};
        }
    }
    // Never thinner than its grip is long: a bar of thin clocks still has a
    // handle to take, and window managers push a window a pixel or two thin
    // at the screen's edge off the screen.
    LONG along = grip + gaps, across = grip;
    for (const Extent& e : sizes) {
        along += e.along;
        across = std::max(across, e.across);
    }
    g.size = g.vertical ? SIZEL{across, along} : SIZEL{along, across};

    // A row runs left to right after the grip; a stack runs down from the grip at the top.
    g.grip = g.vertical ? RECTL{0, along - grip, across, along} : RECTL{0, 0, grip, across};
    g.dots = gripDots(g.grip, g.vertical, scale);
    LONG at = grip;
    for (const Extent& e : sizes) {
        const LONG side = (across - e.across) / 2;
        if (g.vertical)
            g.clocks.push_back(RECTL{side, along - at - e.along, side + e.across, along - at});
        else
            g.clocks.push_back(RECTL{at, side, at + e.along, side + e.across});
        at += e.along + gap;
    }
    return g;
}

// One screen is a desktop of one monitor.
POINTL keepGripOnScreen(POINTL pos, const BarGeometry& g, SIZEL screen) {
    return keepGripOnMonitors(pos, g, {RECTL{0, 0, screen.cx, screen.cy}});
}

POINTL placeBar(const BarConfig& config, const BarGeometry& g, SIZEL screen, double scale) {
    const LONG top = screen.cy - g.size.cy; // the bar's y when its top touches the screen's
    switch (config.edge) {
    case DockEdge::Top: return POINTL{0, top};
    case DockEdge::Bottom: return POINTL{0, 0};
    case DockEdge::Left: return POINTL{0, top};
    case DockEdge::Right: return POINTL{std::max<LONG>(0, screen.cx - g.size.cx), top};
    case DockEdge::Floating: break;
    }
    POINTL pos;
    if (config.hasPosition) {
        pos = POINTL{toDevice(config.x, scale), toDevice(config.y, scale)};
    } else {
        // Centred when it fits; a bar wider than the screen starts at its left edge.
        pos.x = std::max<LONG>(0, (screen.cx - g.size.cx) / 2);
        pos.y = std::max<LONG>(0, top - toDevice(kFloatingTopLogical, scale));
    }
    return keepGripOnScreen(pos, g, screen);
}

std::array<std::uint32_t, 12> dockStrut(DockEdge edge, POINTL pos, SIZEL bar, SIZEL screen) {
    const RECTL whole{0, 0, screen.cx, screen.cy};
    return monitorStrut(edge, pos, bar, whole, whole, false);
}

} // namespace barhost
