// Where a clock's calendar opens: beside the clock on the side away from the
// screen edge the bar is docked at (below a bar at the top, to the left of one
// at the right), and wholly on the screen. A floating bar's calendar opens
// below the clock when it fits there, else above it.
#pragma once

#include "bar_config.h"

#include "pm/os2def.h"

namespace barhost {

// PM coordinates of the screen (y up), device pixels; `screen` the area to stay in.
POINTL calendarPlace(const RECTL& clock, SIZEL calendar, const RECTL& screen, DockEdge edge);

} // namespace barhost
