// What the window system is told about the bar: no frame, kept on top, and on
// X11 a dock at a screen edge with the space it takes reserved (a strut).
#pragma once

#include "bar_config.h"

#include "pm/os2def.h"

namespace barhost {
void applyWindowHints(HWND bar, DockEdge edge, bool alwaysOnTop);
} // namespace barhost
