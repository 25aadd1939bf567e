// A clock window of the plug-in's class and the block it is created with.
#pragma once

#include "clock_contract/clock_block.h"
#include "plugin_module.h"

namespace barhost {

struct ClockWindow {
    HWND hwnd = NULLHANDLE;
    ClockData* block = nullptr; // owned by the window; valid until it is destroyed
};

// Allocates a blockSize-byte block with DosAllocMem, zeroed, puts the settings
// in (displayType 0: a new clock) and creates the window as a child of parent.
// An empty ClockWindow when it cannot be created.
ClockWindow createClockWindow(HWND parent, const PluginClass& cls, const ClockSettings& settings,
                              LONG x, LONG y, LONG cx, LONG cy, ULONG id);

// The settings the window's block holds now.
ClockSettings clockSettings(const ClockWindow& clock);

// Reads the settings, then destroys the window, which frees the block; the
// block is not touched afterwards. Returns what was read.
ClockSettings destroyClockWindow(ClockWindow& clock);

} // namespace barhost
