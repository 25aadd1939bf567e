// The clock window's handlers, one per message family. Every one returns the
// message's result.
#pragma once

#include "plugin/clock_data.h"

MRESULT ClockCreate(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ClockDestroy(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ClockCommand(HWND hwnd, ClockData* block, MPARAM mp1, MPARAM mp2);
MRESULT ClockPaint(HWND hwnd);
MRESULT ClockRedraw(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ClockShowMenu(HWND hwnd, ClockData* block, ULONG msg, MPARAM mp1, MPARAM mp2);

ClockData* ClockBlock(HWND hwnd);
