// Presentation spaces, as the window core and the GPI calls share them.
#pragma once

#include "gpi/dirty_boxes.h"
#include "gpi/surface.h"
#include "pm/os2def.h"

namespace pm {

// A new presentation space drawing on `surface` (not owned). `window` is the
// window it belongs to (NULLHANDLE for a memory PS); current colour CLR_DEFAULT
// (black), current position (0, 0), no path.
HPS createPS(Surface* surface, HWND window);
// Frees the handle. The surface is untouched.
bool destroyPS(HPS hps);
// The window of a live PS (NULLHANDLE for a memory PS or a bad handle).
HWND psWindow(HPS hps);
// The box around what was drawn since the PS was created (empty: xLeft >= xRight).
RECTL psDirtyRect(HPS hps);
// What was drawn since the PS was created, as a few boxes (none for a bad handle).
DirtyBoxes psDirtyBoxes(HPS hps);
// Every PS drawing on `surface` becomes unusable (the surface is going away).
void detachSurface(Surface* surface);

// Live presentation spaces, for pmx::handleCounts.
std::size_t livePSCount();

} // namespace pm
