// WC_FRAME: see frame.cpp.
#pragma once

#include "pm/pmwin.h"

namespace pm {
// The frame's own procedure (a dialog subclasses it and calls it last).
MRESULT frameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Moves the frame's title bar, system menu and client to their places.
void layoutFrame(HWND frame);
} // namespace pm
