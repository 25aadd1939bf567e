// Drawing the segment font into a presentation space in its current colour.
#pragma once

#include "pm/os2def.h"

// One segment as one path, filled with the even-odd rule. Rows outside the
// table draw nothing.
void DrawSegment(HPS hps, const POINTL* origin, float unit, LONG segment, LONG inset);
// Every segment of the glyph in ascending row order. A glyph number outside
// 0..11 (a digit of an out-of-range clock value) draws nothing.
void DrawGlyph(HPS hps, const POINTL* origin, float unit, LONG glyph, LONG inset);
