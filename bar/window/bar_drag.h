// The grip dragged with the mouse: where the button went down and where the
// bar was then; every later pointer position moves the bar as far as the
// pointer has gone since, its grip kept on the screen. Desktop device pixels.
#pragma once

#include "bar_layout.h"

#include "pm/os2def.h"

#include <vector>

namespace barhost {

class BarDrag {
  public:
    // The button went down with the pointer at `pointer` and the bar at `bar`.
    void press(POINTL pointer, POINTL bar);
    bool active() const { return active_; }
    // Where the bar goes with the pointer at `pointer` (a bar of `g` on a
    // screen of `screen`); only while active().
    POINTL follow(POINTL pointer, const BarGeometry& g, SIZEL screen) const;
    // The same with the grip kept on any of `monitors` (desktop rectangles).
    POINTL follow(POINTL pointer, const BarGeometry& g, const std::vector<RECTL>& monitors) const;
    void release() { active_ = false; }

  private:
    bool active_ = false;
    POINTL pointerStart_{0, 0};
    POINTL barStart_{0, 0};
};

} // namespace barhost
