// What a presentation space holds between calls, for the GPI entry points.
#pragma once

#include "gpi/dirty_boxes.h"
#include "gpi/surface.h"
#include "pm/os2def.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace pm {

struct PathState {
    bool open = false;  // between GpiBeginPath and GpiEndPath
    bool ended = false; // closed by GpiEndPath, waiting for GpiFillPath
    std::vector<POINTL> points;
    std::vector<std::size_t> figureSizes; // the last entry is the figure being laid
    // Keeps the vectors' room: a clock lays a hundred paths a frame.
    void clear() {
        open = ended = false;
        points.clear();
        figureSizes.clear();
    }
};

struct PresentationSpace {
    Surface* surface = nullptr; // nullptr once the surface went away
    HWND window = NULLHANDLE;
    LONG color = -3; // CLR_DEFAULT
    POINTL position{0, 0};
    DirtyBoxes dirty;
    PathState path;
    std::unique_ptr<Surface> ownedSurface; // a memory PS's own surface
};

// The PS of a live handle, or nullptr.
PresentationSpace* psFromHandle(HPS hps);
// The PS of a live handle that still has a surface to draw on, or nullptr
// with PMERR_INVALID_HPS set (a PS whose window's surface went away is as
// good as gone).
PresentationSpace* drawablePS(HPS hps);
// Sets the last error and returns false: `if (bad) return gpiFails(...)`.
bool gpiFails(ERRORID error);
// Widens the dirty rectangle by [xLeft, xRight) x [yBottom, yTop), clipped to the surface.
void addDirty(PresentationSpace& ps, long long xLeft, long long yBottom, long long xRight,
              long long yTop);

} // namespace pm
