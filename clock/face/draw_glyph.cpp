/*
 * Draws a glyph from its bit mask: DrawGlyph picks the rows whose bit is set, and DrawSegment
 * fills the outline computed for each.
 */
#include "draw_glyph.h"

#include "pm/pmgpi.h"
#include "segment_font.h"
#include "segment_outline.h"

namespace {
constexpr LONG kPathId = 1;
}

void DrawSegment(HPS hps, const POINTL* origin, float unit, LONG segment, LONG inset) {
    SegmentOutline outline = ComputeSegmentOutline(*origin, unit, segment, inset);
    // Returns before a path is opened, and before points[0] is read as the starting point.
    if (outline.count == 0) return;
    GpiBeginPath(hps, kPathId);
    GpiMove(hps, &outline.points[0]);
    for (std::size_t i = 1; i < outline.count; ++i)
        GpiLine(hps, &outline.points[i]);
    GpiEndPath(hps);
    GpiFillPath(hps, kPathId, FPATH_ALTERNATE | FPATH_INCL);
}

void DrawGlyph(HPS hps, const POINTL* origin, float unit, LONG glyph, LONG inset) {
    if (glyph < 0 || glyph >= GLYPH_COUNT) return;
    ULONG mask = static_cast<ULONG>(GlyphTable[glyph]);
    // Bit 0 stands for row 0; the shift keeps the lowest bit in step with `row`.
    for (LONG row = 0; row < SEGMENT_ROWS; ++row, mask >>= 1) {
        if (mask & 1) DrawSegment(hps, origin, unit, row, inset);
    }
}
