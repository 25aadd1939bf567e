/*
 * Moves the bar by the pointer's distance from where the button went down. Each position is worked
 * out from the press, so clamped steps leave no drift.
 */
#include "bar_drag.h"

#include "monitor_geometry.h"

namespace barhost {

void BarDrag::press(POINTL pointer, POINTL bar) {
    active_ = true;
    pointerStart_ = pointer;
    barStart_ = bar;
}

POINTL BarDrag::follow(POINTL pointer, const BarGeometry& g, SIZEL screen) const {
    return follow(pointer, g, std::vector<RECTL>{RECTL{0, 0, screen.cx, screen.cy}});
}

POINTL BarDrag::follow(POINTL pointer, const BarGeometry& g,
                       const std::vector<RECTL>& monitors) const {
    // Pressed at (100, 50) with the bar at (20, 10), a pointer at (130, 45) asks for (50, 5).
    return keepGripOnMonitors(POINTL{barStart_.x + pointer.x - pointerStart_.x,
                                     barStart_.y + pointer.y - pointerStart_.y},
                              g, monitors);
}

} // namespace barhost
