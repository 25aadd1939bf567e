// Where a pointer event on a layer surface goes: the window of the tree under
// it (or the window holding the capture), and the point in that window's own
// coordinates. Device pixels of the top-level, y down, in; PM's out.
#pragma once

#include "pm/os2def.h"

#include <QPoint>

namespace pm {
struct Window;
}

namespace pm::wayland {

struct PointerTarget {
    HWND hwnd = NULLHANDLE;
    POINTL at{0, 0};
};

// `capture`: the window holding the pointer, or NULLHANDLE; it gets the event
// when it is of this tree, wherever the pointer is.
PointerTarget pointerTarget(const Window& top, QPoint point, HWND capture);
// The point in desktop coordinates (y up), the top-level's lower-left corner
// at `shownAt`.
POINTL desktopPoint(const Window& top, POINTL shownAt, QPoint point);

} // namespace pm::wayland
