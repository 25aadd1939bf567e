// The messages that pass between a host and a clock window: the host asks a
// clock to repaint with UM_REDRAW or UM_REDRAW2 (at least once a second for a
// clock with seconds: the plug-in has no timer); the clock posts WM_COMMAND
// HOSTCMD_SETTINGS or HOSTCMD_EXIT to its parent (mp2 0) for the host to act on.
#pragma once

#include "pm/os2def.h"

inline constexpr ULONG UM_REDRAW = 0x8023;
inline constexpr ULONG UM_REDRAW2 = 0x8024;

inline constexpr USHORT HOSTCMD_SETTINGS = 256;
inline constexpr USHORT HOSTCMD_EXIT = 258;

// The clock's pop-up menu item "Clock settings": WM_COMMAND with it, posted
// to a clock window, opens that clock's settings dialog as the menu does.
inline constexpr USHORT CLOCKCMD_SETTINGS = 1002;
