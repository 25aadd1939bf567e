// The pixels a glyph can cover: the box around its own segments, and the box
// of its cell, around every segment the font draws, at its place and size.
#pragma once

#include "clock_layout.h"
#include "pm/os2def.h"

// Boxes of one row: the extent of a cell depends only on its unit and inset,
// so it is computed once for each of the (at most two) sizes in the row.
class GlyphBoxes {
  public:
    // Inclusive-exclusive, as WinFillRect takes it, widened by a margin that
    // covers the truncation of each vertex; clipped to `bounds`. False for a
    // glyph so far out or so large that its vertices saturate, where moving
    // the extent to the pen would not be exact.
    bool of(const PlacedGlyph& g, const RECTL& bounds, RECTL* box);

  private:
    struct Extent {
        float unit;
        LONG inset;
        LONG left, bottom, right, top; // from the pen, inclusive
    };
    const Extent& extent(float unit, LONG inset);

    Extent known_[2]{};
    int count_ = 0;
};

// The box around the glyph's own segments, computed where it is drawn (so
// exact even where its vertices saturate), widened by one pixel; clipped to
// `bounds`.
RECTL ShapeBox(const PlacedGlyph& g, const RECTL& bounds);

bool Intersect(const RECTL& a, const RECTL& b);
