// The monitors the desktop is made of, as the window system tells them, and
// what the other docks on the screen reserve. Rectangles are desktop device
// pixels with y upward, as every window's place is.
#pragma once

#include "pm/os2def.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace barhost {

struct Monitor {
    QString name; // as `xrandr --listmonitors` names it
    RECTL area{0, 0, 0, 0};
    bool primary = false;
};

// The monitors there are now; one for the whole screen where the window
// system names none.
std::vector<Monitor> currentMonitors();

// The whole X screen (its root window), which a strut's distances are counted
// from; the box around the monitors off X11.
RECTL rootArea();

// _NET_WM_STRUT_PARTIAL of every other dock on the screen (none off X11).
std::vector<std::array<std::uint32_t, 12>> otherDockStruts(HWND self);

// Posts msg to hwnd (mp1, mp2: 0) when a monitor comes, goes, or changes its
// size or place, once the window system's news is all in. msg 0 stops.
void watchMonitors(HWND hwnd, ULONG msg);

} // namespace barhost
