// The time zone a window reads: its own, else its nearest ancestor's.
#pragma once

#include "pm/os2def.h"

#include <string>

namespace pm {

// Empty: the system's zone.
const std::string& zoneOfWindow(HWND hwnd);
// The zone of the window whose procedure is running now (DosGetDateTime's).
const std::string& runningWindowZone();

} // namespace pm
