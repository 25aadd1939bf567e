// The pixels a glyph can cover: the box around its own segments, and the box
// of its cell, around every segment the font draws, at its place and size.
#pragma once

#include "clock_layout.h"
#include "pm/os2def.h"
#include "segment_font.h"

// Boxes of the glyphs of a row. A glyph's extent depends only on its unit and
// inset, so it is worked out once for each of the (at most two) sizes in a
// row and moved to each pen; kept from tick to tick.
//
// Boxes are inclusive-exclusive, as WinFillRect takes them, widened by a
// margin that covers the truncation of each vertex, and clipped to `bounds`.
class GlyphBoxes {
  public:
    // A glyph's or a cell's reach from its pen, worked out when first asked.
    struct Extent {
        enum class State { Unknown, Exact, Saturated } state;
        LONG left, bottom, right, top; // from the pen, inclusive
    };

    // False for a glyph so far out or so large that its vertices saturate,
    // where moving the extent to the pen would not be exact.
    bool cell(const PlacedGlyph& g, const RECTL& bounds, RECTL* box);
    // Empty for a glyph number outside the font.
    RECTL shape(const PlacedGlyph& g, const RECTL& bounds);

  private:
    static const Extent& extent(Extent& e, ULONG rows, float unit, LONG inset);
    struct Size {
        float unit;
        LONG inset;
        Extent cell;
        Extent glyph[GLYPH_COUNT];
    };
    Size& size(float unit, LONG inset);

    Size sizes_[2]{};
    int count_ = 0;
};

// The box around the glyph's own segments, computed where it is drawn (so
// exact even where its vertices saturate), widened by one pixel.
RECTL ShapeBox(const PlacedGlyph& g, const RECTL& bounds);

bool Intersect(const RECTL& a, const RECTL& b);
// `outer` holds all of `inner`.
bool Contains(const RECTL& outer, const RECTL& inner);
