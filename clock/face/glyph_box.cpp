/*
 * Finds pixel rectangles that enclose glyphs, clipped to given bounds, with right and top one past
 * the last pixel. GlyphBoxes measures outlines at the origin, keeps the extents per unit and
 * inset, and shifts them to each pen. ShapeBox measures at the real pen instead, and shape() falls
 * back on it when a place or extent is too large to shift.
 */
#include "glyph_box.h"

#include "segment_outline.h"

#include <algorithm>
#include <cstdint>

namespace {

// Every row some glyph uses.
constexpr ULONG UsedRows() {
    ULONG rows = 0;
    for (LONG g = 0; g < GLYPH_COUNT; ++g)
        rows |= static_cast<ULONG>(GlyphTable[g]);
    return rows;
}

// A vertex is truncated from its origin plus a fraction: moved to another
// origin it lands at most one pixel away, and the filler includes the edges.
constexpr LONG kMargin = 2;
constexpr LONG kSane = 1 << 24;

bool Sane(std::int64_t v) {
    return v > -kSane && v < kSane;
}

// std::clamp requires lo <= hi, so the bounds passed down to here must not be inverted.
LONG Clamp(std::int64_t v, LONG lo, LONG hi) {
    return static_cast<LONG>(std::clamp<std::int64_t>(v, lo, hi));
}

// Right and top are the last pixels here, not one past them. The 64-bit edges leave room to add a
// pen or margin to any LONG; while `any` is false they mean nothing.
struct Span {
    bool any = false;
    std::int64_t left = 0, bottom = 0, right = 0, top = 0;
    void add(const POINTL& p) {
        left = any ? std::min<std::int64_t>(left, p.x) : p.x;
        right = any ? std::max<std::int64_t>(right, p.x) : p.x;
        bottom = any ? std::min<std::int64_t>(bottom, p.y) : p.y;
        top = any ? std::max<std::int64_t>(top, p.y) : p.y;
        any = true;
    }
};

Span OutlinesOf(ULONG rows, const POINTL& pen, float unit, LONG inset) {
    Span span;
    for (LONG row = 0; row < SEGMENT_ROWS; ++row, rows >>= 1) {
        if (!(rows & 1)) continue;
        const SegmentOutline o = ComputeSegmentOutline(pen, unit, row, inset);
        for (std::size_t i = 0; i < o.count; ++i)
            span.add(o.points[i]);
    }
    return span;
}

RECTL Widened(const Span& s, LONG margin, const RECTL& bounds) {
    if (!s.any) return RECTL{0, 0, 0, 0};
    // The + 1 makes the far edges exclusive: pixels 10 to 14 with margin 2 become 8 to 17. A span
    // wholly outside the bounds collapses to an empty box at their edge.
    return RECTL{Clamp(s.left - margin, bounds.xLeft, bounds.xRight),
                 Clamp(s.bottom - margin, bounds.yBottom, bounds.yTop),
                 Clamp(s.right + margin + 1, bounds.xLeft, bounds.xRight),
                 Clamp(s.top + margin + 1, bounds.yBottom, bounds.yTop)};
}

// A unit that is not a number fails both comparisons, so it is refused as well.
bool SanePlace(const PlacedGlyph& g) {
    return Sane(g.pen.x) && Sane(g.pen.y) && g.unit < kSane && g.unit > -kSane;
}

} // namespace

// Measures once and remembers the outcome, failure included. `unit` and `inset` must be those of
// the Size that holds `e`, or a wrong extent is kept.
const GlyphBoxes::Extent& GlyphBoxes::extent(Extent& e, ULONG rows, float unit, LONG inset) {
    if (e.state != Extent::State::Unknown) return e;
    const Span s = OutlinesOf(rows, POINTL{0, 0}, unit, inset);
    if (!s.any || !Sane(s.left) || !Sane(s.right) || !Sane(s.bottom) || !Sane(s.top)) {
        e.state = Extent::State::Saturated;
        return e;
    }
    e = Extent{Extent::State::Exact, static_cast<LONG>(s.left), static_cast<LONG>(s.bottom),
               static_cast<LONG>(s.right), static_cast<LONG>(s.top)};
    return e;
}

GlyphBoxes::Size& GlyphBoxes::size(float unit, LONG inset) {
    for (int i = 0; i < count_; ++i)
        if (sizes_[i].unit == unit && sizes_[i].inset == inset) return sizes_[i];
    // The first two sizes take a slot each; a further one replaces slot 1 and leaves slot 0. A
    // reference to slot 1 then describes the new size.
    Size& slot = sizes_[count_ < 2 ? count_++ : 1];
    // Clears the extents measured for the slot's former unit and inset.
    slot = Size{};
    slot.unit = unit;
    slot.inset = inset;
    return slot;
}

namespace {

RECTL Moved(const GlyphBoxes::Extent& e, const POINTL& pen, const RECTL& bounds) {
    Span s;
    s.any = true;
    s.left = static_cast<std::int64_t>(pen.x) + e.left;
    s.right = static_cast<std::int64_t>(pen.x) + e.right;
    s.bottom = static_cast<std::int64_t>(pen.y) + e.bottom;
    s.top = static_cast<std::int64_t>(pen.y) + e.top;
    return Widened(s, kMargin, bounds);
}

} // namespace

// The box holds whichever glyph may stand at this pen, so g.glyph is not looked at. On false *box
// is left untouched and the caller needs another way.
bool GlyphBoxes::cell(const PlacedGlyph& g, const RECTL& bounds, RECTL* box) {
    if (!SanePlace(g)) return false;
    const Extent& e = extent(size(g.unit, g.inset).cell, UsedRows(), g.unit, g.inset);
    if (e.state != Extent::State::Exact) return false;
    *box = Moved(e, g.pen, bounds);
    return true;
}

RECTL GlyphBoxes::shape(const PlacedGlyph& g, const RECTL& bounds) {
    if (g.glyph < 0 || g.glyph >= GLYPH_COUNT) return RECTL{0, 0, 0, 0};
    if (SanePlace(g)) {
        const Extent& e = extent(size(g.unit, g.inset).glyph[g.glyph],
                                 static_cast<ULONG>(GlyphTable[g.glyph]), g.unit, g.inset);
        if (e.state == Extent::State::Exact) return Moved(e, g.pen, bounds);
    }
    return ShapeBox(g, bounds);
}

// Measured at the pen itself, so no shifting error arises and a margin of 1 replaces kMargin.
RECTL ShapeBox(const PlacedGlyph& g, const RECTL& bounds) {
    if (g.glyph < 0 || g.glyph >= GLYPH_COUNT) return RECTL{0, 0, 0, 0};
    return Widened(OutlinesOf(static_cast<ULONG>(GlyphTable[g.glyph]), g.pen, g.unit, g.inset), 1,
                   bounds);
}

bool Contains(const RECTL& outer, const RECTL& inner) {
    return outer.xLeft <= inner.xLeft && outer.yBottom <= inner.yBottom &&
           outer.xRight >= inner.xRight && outer.yTop >= inner.yTop;
}

// Far edges are exclusive, so boxes that only touch, such as 0 to 10 and 10 to 20, do not
// intersect.
bool Intersect(const RECTL& a, const RECTL& b) {
    return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}
