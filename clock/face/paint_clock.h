// Paints a clock window completely: background, then the row of glyphs.
#pragma once

#include "pm/os2def.h"

// The window's ClockData is found through window word 0; a window without a
// block paints nothing.
void PaintClock(HWND hwnd, HPS hps);
