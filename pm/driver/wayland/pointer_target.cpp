/*
 * Picks the window for a pointer event by capture, then position, then the top-level itself, and
 * turns the point from y down to y up.
 */
#include "driver/wayland/pointer_target.h"

#include "driver/wayland/tree_pixels.h"
#include "win/window.h"

namespace pm::wayland {

PointerTarget pointerTarget(const Window& top, QPoint point, HWND capture) {
    const Window* target = nullptr;
    if (const Window* c = windowFromHandle(capture); c && &topOf(*c) == &top) target = c;
    if (!target) target = windowAt(top, point);
    if (!target) target = &top; // outside, with a button held: the surface keeps the pointer
    const QRect r = rectInTop(*target);
    const QPoint local = point - r.topLeft();
    // In a window 20 high, the top row (local y 0) becomes 19 and the bottom row 0.
    return PointerTarget{target->hwnd, POINTL{local.x(), target->cy - 1 - local.y()}};
}

POINTL desktopPoint(const Window& top, POINTL shownAt, QPoint point) {
    return POINTL{shownAt.x + point.x(), shownAt.y + top.cy - 1 - point.y()};
}

} // namespace pm::wayland
