/*
 * Turns one closed figure into horizontal pixel spans. scan() makes an edge of each side that
 * crosses a row centre, then walks the rows those edges touch, gathers the crossings of each row
 * and has emitRow sort them and pair them into spans by winding count. Spans come out row by row,
 * left to right within a row. The edge and crossing lists belong to the scanner and are reused, so
 * one scanner must not run two scans at the same time.
 */
#include "gpi/scan_fill.h"

#include <algorithm>
#include <cstdint>

namespace pm {
namespace {

constexpr int kOne = 1 << 16; // 16.16 fixed point
constexpr int kHalf = kOne / 2;

using Edge = FigureScanner::Edge;
using Crossing = FigureScanner::Crossing;

// An edge as Qt lays it: rows whose centre lies between the ends, the x at the
// first of them computed from a truncated 16.16 slope, then stepped per row.
bool makeEdge(PixelPoint a, PixelPoint b, Edge* out) {
    // A level side passes through no row centre; its neighbours bound the span.
    if (a.y == b.y) return false;
    int winding = 1;
    if (a.y > b.y) {
        // Edges are stored running down the image; the sign of winding keeps the direction they
        // were drawn in.
        std::swap(a, b);
        winding = -1;
    }
    const int top = std::max(0, a.y); // no row above the image is sampled
    const int bottom = b.y - 1;
    if (top > bottom) return false;
    // The added half makes the later shift by 16 round to the nearest pixel boundary instead of
    // cutting down.
    const int xFP = kHalf + a.x * kOne;
    int step = 0;
    int x = xFP;
    if (b.x != a.x) {
        const double slope = double(b.x - a.x) / double(b.y - a.y);
        step = static_cast<int>(slope * kOne);
        // The distance from the upper end to the first row's centre. From (0,0) to (4,2) the step
        // is 2.0 and dy 0.5, so x is 0.5 + 1.0 = 1.5: row 0 crosses at pixel 1, row 1 at 3.5,
        // pixel 3.
        const std::int64_t dy = std::int64_t(top - a.y) * kOne + kHalf;
        x = xFP + static_cast<int>((std::int64_t(step) * dy) >> 16);
    }
    *out = Edge{top, bottom, x, step, winding};
    return true;
}

void emitRow(std::vector<Crossing>& row, int y, int mask, int width, std::vector<PixelSpan>& out) {
    std::sort(row.begin(), row.end(),
              [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
    int winding = 0;
    int from = 0;
    for (const Crossing& c : row) {
        const int at = c.x >> 16;
        // A mask of -1 keeps the whole count, so any nonzero winding is inside; a mask of 1 keeps
        // the lowest bit, so odd counts are inside.
        if (winding & mask) {
            const int x0 = std::max(from, 0), x1 = std::min(at, width);
            if (x0 < x1) out.push_back(PixelSpan{y, x0, x1});
        }
        from = at;
        winding += c.winding;
    }
}

} // namespace

void FigureScanner::scan(const PixelPoint* points, std::size_t count, bool winding, int width,
                         int height, std::vector<PixelSpan>& out) {
    out.clear();
    if (count < 3 || width <= 0 || height <= 0) return;
    std::vector<Edge>& edges = edges_;
    edges.clear();
    // Starting values that cross over: if no side yields an edge, top stays above bottom and the
    // row loop does not run.
    int top = height, bottom = -1;
    for (std::size_t i = 0; i < count; ++i) {
        Edge e;
        if (!makeEdge(points[i], points[(i + 1) % count], &e)) continue;
        edges.push_back(e);
        top = std::min(top, e.top);
        bottom = std::max(bottom, e.bottom);
    }
    bottom = std::min(bottom, height - 1);
    const int mask = winding ? -1 : 1;
    std::vector<Crossing>& row = row_;
    for (int y = top; y <= bottom; ++y) {
        row.clear();
        for (const Edge& e : edges)
            if (y >= e.top && y <= e.bottom) row.push_back({e.x + (y - e.top) * e.step, e.winding});
        emitRow(row, y, mask, width, out);
    }
}

} // namespace pm
