/*
 * Turns one row of SegmentTable into a closed polygon in device pixels. ComputeSegmentOutline goes
 * round the spine and the sides the row has, and Vertex builds each point from the row's direction
 * factors, the inset and the thickness. Nothing is kept between calls.
 */
#include "segment_outline.h"

#include "segment_font.h"
#include "trunc_to_long.h"

#include <cstdint>

namespace {

struct VertexArgs {
    const POINTL& origin;
    float unit;
    LONG inset;
    LONG thickness;
};

// Integer offsets are summed in 64 bits so that extreme insets saturate in the
// final truncation rather than wrapping.
LONG VertexCoord(LONG origin, LONG inset, LONG insetDir, LONG thickness, LONG sideDir, LONG p,
                 float unit) {
    const std::int64_t base = static_cast<std::int64_t>(origin) +
                              static_cast<std::int64_t>(inset) * insetDir +
                              static_cast<std::int64_t>(thickness) * sideDir;
    return TruncToLong(static_cast<double>(base) +
                       static_cast<double>(p) * static_cast<double>(unit));
}

// Each column argument names an x column, whose y is the next one. A `sideCol` of -1 asks for a
// point on the spine itself, with no thickness added.
POINTL Vertex(const VertexArgs& a, const LONG* row, int pointCol, int insetCol, int sideCol) {
    const LONG sx = sideCol < 0 ? 0 : row[sideCol];
    const LONG sy = sideCol < 0 ? 0 : row[sideCol + 1];
    const LONG t = sideCol < 0 ? 0 : a.thickness;
    return POINTL{
        VertexCoord(a.origin.x, a.inset, row[insetCol], t, sx, row[pointCol], a.unit),
        VertexCoord(a.origin.y, a.inset, row[insetCol + 1], t, sy, row[pointCol + 1], a.unit)};
}

} // namespace

LONG SegmentThickness(float unit, bool twoSided) {
    // A unit of 7.9 truncates to 7 and drops to 6, so a segment with two sides gets exactly 3 on
    // each.
    LONG t = TruncToLong(static_cast<double>(unit));
    t -= t % 2;
    return twoSided ? t / 2 : t;
}

SegmentOutline ComputeSegmentOutline(const POINTL& origin, float unit, LONG segment, LONG inset) {
    SegmentOutline out{};
    if (segment < 0 || segment >= SEGMENT_ROWS) return out;
    const LONG* row = SegmentTable[segment];
    const bool side1 = row[SEGCOL_SIDE1] != 0;
    const bool side2 = row[SEGCOL_SIDE2] != 0;
    const VertexArgs a{origin, unit, inset, SegmentThickness(unit, side1 && side2)};
    auto add = [&out](POINTL p) { out.points[out.count++] = p; };

    // The top segment at origin (0, 0), unit 10 and inset 1 gives (1, 80), (11, 70), (29, 70),
    // (39, 80), then (1, 80) again.
    const POINTL b1 = Vertex(a, row, SEGCOL_START_X, SEGCOL_START_INSET_X, -1);
    add(b1);
    if (side1) {
        add(Vertex(a, row, SEGCOL_START_X, SEGCOL_START_INSET_X, SEGCOL_SIDE1_START_X));
        add(Vertex(a, row, SEGCOL_END_X, SEGCOL_END_INSET_X, SEGCOL_SIDE1_END_X));
    }
    add(Vertex(a, row, SEGCOL_END_X, SEGCOL_END_INSET_X, -1));
    // The second side runs from end to start, the reverse of the first, so that the outline goes
    // round the spine without crossing itself.
    if (side2) {
        add(Vertex(a, row, SEGCOL_END_X, SEGCOL_END_INSET_X, SEGCOL_SIDE2_END_X));
        add(Vertex(a, row, SEGCOL_START_X, SEGCOL_START_INSET_X, SEGCOL_SIDE2_START_X));
    }
    add(b1);
    return out;
}
