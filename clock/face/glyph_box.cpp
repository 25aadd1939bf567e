#include "glyph_box.h"

#include "segment_font.h"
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

LONG Clamp(std::int64_t v, LONG lo, LONG hi) {
    return static_cast<LONG>(std::clamp<std::int64_t>(v, lo, hi));
}

} // namespace

const GlyphBoxes::Extent& GlyphBoxes::extent(float unit, LONG inset) {
    for (int i = 0; i < count_; ++i)
        if (known_[i].unit == unit && known_[i].inset == inset) return known_[i];
    Extent e{unit, inset, 0, 0, 0, 0};
    bool first = true;
    const POINTL origin{0, 0};
    for (LONG row = 0; row < SEGMENT_ROWS; ++row) {
        if (!(UsedRows() & (1u << row))) continue;
        const SegmentOutline o = ComputeSegmentOutline(origin, unit, row, inset);
        for (std::size_t i = 0; i < o.count; ++i) {
            const POINTL& p = o.points[i];
            e.left = first ? p.x : std::min(e.left, p.x);
            e.right = first ? p.x : std::max(e.right, p.x);
            e.bottom = first ? p.y : std::min(e.bottom, p.y);
            e.top = first ? p.y : std::max(e.top, p.y);
            first = false;
        }
    }
    Extent& slot = known_[count_ < 2 ? count_++ : 1];
    slot = e;
    return slot;
}

bool GlyphBoxes::of(const PlacedGlyph& g, const RECTL& bounds, RECTL* box) {
    constexpr LONG kSane = 1 << 24;
    const auto sane = [](std::int64_t v) { return v > -kSane && v < kSane; };
    if (!sane(g.pen.x) || !sane(g.pen.y) || !(g.unit < kSane)) return false;
    const Extent& e = extent(g.unit, g.inset);
    if (!sane(e.left) || !sane(e.right) || !sane(e.bottom) || !sane(e.top)) return false;
    const auto at = [](LONG pen, LONG offset, LONG margin) {
        return static_cast<std::int64_t>(pen) + offset + margin;
    };
    *box = RECTL{Clamp(at(g.pen.x, e.left, -kMargin), bounds.xLeft, bounds.xRight),
                 Clamp(at(g.pen.y, e.bottom, -kMargin), bounds.yBottom, bounds.yTop),
                 Clamp(at(g.pen.x, e.right, kMargin + 1), bounds.xLeft, bounds.xRight),
                 Clamp(at(g.pen.y, e.top, kMargin + 1), bounds.yBottom, bounds.yTop)};
    return true;
}

RECTL ShapeBox(const PlacedGlyph& g, const RECTL& bounds) {
    RECTL box{0, 0, 0, 0};
    if (g.glyph < 0 || g.glyph >= GLYPH_COUNT) return box;
    std::int64_t left = 0, bottom = 0, right = 0, top = 0;
    bool first = true;
    ULONG mask = static_cast<ULONG>(GlyphTable[g.glyph]);
    for (LONG row = 0; row < SEGMENT_ROWS; ++row, mask >>= 1) {
        if (!(mask & 1)) continue;
        const SegmentOutline o = ComputeSegmentOutline(g.pen, g.unit, row, g.inset);
        for (std::size_t i = 0; i < o.count; ++i) {
            const POINTL& p = o.points[i];
            left = first ? p.x : std::min<std::int64_t>(left, p.x);
            right = first ? p.x : std::max<std::int64_t>(right, p.x);
            bottom = first ? p.y : std::min<std::int64_t>(bottom, p.y);
            top = first ? p.y : std::max<std::int64_t>(top, p.y);
            first = false;
        }
    }
    if (first) return box;
    return RECTL{Clamp(left - 1, bounds.xLeft, bounds.xRight),
                 Clamp(bottom - 1, bounds.yBottom, bounds.yTop),
                 Clamp(right + 2, bounds.xLeft, bounds.xRight),
                 Clamp(top + 2, bounds.yBottom, bounds.yTop)};
}

bool Intersect(const RECTL& a, const RECTL& b) {
    return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}
