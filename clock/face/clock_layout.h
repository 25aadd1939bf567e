// Where the glyphs of one clock row go: pure arithmetic on the settings, the
// window rectangle and the values, shared by PaintClock and the tests.
#pragma once

#include "clock_contract/clock_block.h"
#include "pm/os2def.h"
#include "shown_values.h"

#include <array>
#include <cstddef>

// The row fitted to the window, before any values are known.
struct ClockFit {
    bool drawable;   // false: no field selected, only the background shows
    float rowHeight; // H, font units
    float rowWidth;  // W, font units
    LONG w, h;       // the window's extent after lowering xRight and yTop by 1
    float fitted;    // u
    float unit;      // s, the unit of the full-size glyphs
    float halfUnit;  // the unit of the seconds digits
    LONG x0, y0;
    LONG inset;
};

struct PlacedGlyph {
    LONG glyph;
    POINTL pen;
    float unit;
    LONG inset;
};

// Day 2, dash, month 2, dash, year 4, hour 2, colon, minute 2, seconds 2.
inline constexpr std::size_t MAX_ROW_GLYPHS = 17;

struct GlyphRow {
    std::array<PlacedGlyph, MAX_ROW_GLYPHS> glyphs;
    std::size_t count;
};

struct ClockLayout {
    ClockFit fit;
    GlyphRow row; // empty when !fit.drawable
};

// A scalePercent of 0 never reaches a paint from a prepared block, but the
// block is shared with the host: it is read as 100 here, as at creation.
ClockFit FitClockRow(const ClockSettings& settings, const RECTL& rect);
GlyphRow PlaceGlyphs(const ClockFit& fit, ULONG appearance, const ShownValues& values);
// Both steps for a window rectangle (0, 0, width, height).
ClockLayout LayoutClock(const ClockSettings& settings, LONG width, LONG height,
                        const ShownValues& values);
