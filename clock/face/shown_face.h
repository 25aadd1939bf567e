// What a clock window shows since its last paint: the settings, the size and
// the row of glyphs it was painted with.
#pragma once

#include "clock_contract/clock_block.h"
#include "clock_layout.h"
#include "glyph_box.h"
#include "pm/os2def.h"

struct ShownFace {
    // False until a paint covered the whole window, and whenever its pixels
    // may no longer be those of `row`.
    bool valid = false;
    ClockSettings settings{};
    RECTL rect{0, 0, 0, 0};
    ClockFit fit{}; // of `settings` in `rect`
    GlyphRow row{}; // count 0: only the background shows
    GlyphBoxes boxes;
};
