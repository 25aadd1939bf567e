// Paints a clock window: background, then the row of glyphs; or, at a tick,
// only the glyph cells that changed since the last paint.
#pragma once

#include "pm/os2def.h"
#include "shown_face.h"

// The window's ClockData is found through window word 0; a window without a
// block paints nothing.
void PaintClock(HWND hwnd, HPS hps);
// The whole face, keeping in `shown` what the window now shows.
void PaintClock(HWND hwnd, HPS hps, ShownFace& shown);
// For a window that still shows `shown`: with the same settings and size,
// only the cells whose glyph changed are cleared and drawn again (with any
// neighbour reaching into them), which leaves the same pixels as PaintClock;
// otherwise the whole face.
void PaintClockChanges(HWND hwnd, HPS hps, ShownFace& shown);
