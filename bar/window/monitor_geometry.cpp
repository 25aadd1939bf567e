/*
 * Plain arithmetic for putting a bar on one of several monitors, with no state of its own.
 * takenRuns turns other windows' struts into occupied stretches of an edge, startOnEdge finds a
 * free start among them, and dockedCorner turns such a start into a position. monitorStrut goes
 * the other way, from a placed bar to the strut that reserves its space. Rectangles have y running
 * up, while struts count from the root's top-left with y running down, so most conversions here
 * flip y.
 */
#include "monitor_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace barhost {

namespace {

constexpr LONG kFar = std::numeric_limits<LONG>::max() / 4; // past every monitor

// Rectangles that only touch do not overlap: with monitors at 0 to 1920 and 1920 to 3840, the test
// 1920 < 1920 fails.
bool overlaps(const RECTL& a, const RECTL& b) {
    return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

// The right and top borders are excluded, so a point on the border between two adjoining monitors
// belongs to just one of them.
bool holds(const RECTL& r, POINTL p) {
    return p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop;
}

bool isRow(DockEdge edge) {
    return edge == DockEdge::Top || edge == DockEdge::Bottom;
}

// The strip beyond the monitor's edge, out to wherever the root ends.
RECTL beyond(const RECTL& m, DockEdge edge) {
    switch (edge) {
    case DockEdge::Top: return RECTL{m.xLeft, m.yTop, m.xRight, kFar};
    case DockEdge::Bottom: return RECTL{m.xLeft, -kFar, m.xRight, m.yBottom};
    case DockEdge::Left: return RECTL{-kFar, m.yBottom, m.xLeft, m.yTop};
    case DockEdge::Right: return RECTL{m.xRight, m.yBottom, kFar, m.yTop};
    case DockEdge::Floating: break;
    }
    return RECTL{0, 0, 0, 0};
}

// One strut's part of this edge: its depth from the root's edge, its first and
// last pixel along it, and how deep the root's edge lies from the monitor's.
struct StrutSide {
    LONG depth, first, last, monitorDepth, monitorStart;
};

// Entries 0 to 3 are the depths at left, right, top and bottom; 4 to 11 hold a first and last
// pixel for each in the same order. monitorStrut writes the same layout, so the two must change
// together.
StrutSide sideOf(const Strut& s, DockEdge edge, const RECTL& m, const RECTL& root) {
    // Another program's numbers: kept to a size no screen reaches, so sums stay in range.
    auto v = [&s](int i) {
        return static_cast<LONG>(std::min<std::uint32_t>(s[static_cast<std::size_t>(i)], 1u << 24));
    };
    const LONG fromLeft = m.xLeft - root.xLeft, fromTop = root.yTop - m.yTop;
    switch (edge) {
    case DockEdge::Top: return StrutSide{v(2), v(8), v(9), fromTop, fromLeft};
    case DockEdge::Bottom: return StrutSide{v(3), v(10), v(11), m.yBottom - root.yBottom, fromLeft};
    case DockEdge::Left: return StrutSide{v(0), v(4), v(5), fromLeft, fromTop};
    case DockEdge::Right: return StrutSide{v(1), v(6), v(7), root.xRight - m.xRight, fromTop};
    case DockEdge::Floating: break;
    }
    return StrutSide{0, 0, 0, 0, 0};
}

bool isFree(LONG start, LONG length, const std::vector<Run>& taken) {
    for (const Run& r : taken)
        if (start < r.to && r.from < start + length) return false;
    return true;
}

} // namespace

// A name that matches no monitor falls back to the primary one, then to the first; null comes only
// from an empty list. The pointer leads into the caller's vector and lives no longer than its
// elements.
const Monitor* chooseMonitor(const std::vector<Monitor>& monitors, const QString& name) {
    if (!name.isEmpty())
        for (const Monitor& m : monitors)
            if (m.name == name) return &m;
    for (const Monitor& m : monitors)
        if (m.primary) return &m;
    return monitors.empty() ? nullptr : &monitors.front();
}

const Monitor* monitorHolding(const std::vector<Monitor>& monitors, POINTL point) {
    for (const Monitor& m : monitors)
        if (holds(m.area, point)) return &m;
    return nullptr;
}

// A neighbour facing even part of the edge makes the whole edge an inner one.
bool isInnerEdge(const std::vector<Monitor>& monitors, const Monitor& on, DockEdge edge) {
    if (edge == DockEdge::Floating) return false;
    // The monitor itself ends where the strip begins: it never lies in it.
    const RECTL strip = beyond(on.area, edge);
    for (const Monitor& m : monitors)
        if (overlaps(m.area, strip)) return true;
    return false;
}

LONG edgeLength(const RECTL& monitor, DockEdge edge) {
    return isRow(edge) ? monitor.xRight - monitor.xLeft : monitor.yTop - monitor.yBottom;
}

std::vector<Run> takenRuns(const std::vector<Strut>& struts, DockEdge edge, const RECTL& monitor,
                           const RECTL& root) {
    std::vector<Run> runs;
    if (edge == DockEdge::Floating) return runs;
    const LONG length = edgeLength(monitor, edge);
    for (const Strut& s : struts) {
        const StrutSide side = sideOf(s, edge, monitor, root);
        // Depth counts from the root's edge, not the monitor's. If the monitor begins 100 pixels
        // further in, a strut 80 deep ends before reaching it, while one 130 deep covers 30 of its
        // pixels.
        if (side.depth <= side.monitorDepth || side.last < side.first) continue; // not on it
        // Runs are half-open and relative to the monitor's start, hence the + 1 on the inclusive
        // last pixel. A strut over 1900 to 2019 on a monitor starting at 1920 becomes 0 to 100.
        const LONG from = std::max<LONG>(side.first - side.monitorStart, 0);
        const LONG to = std::min<LONG>(side.last + 1 - side.monitorStart, length);
        if (from < to) runs.push_back(Run{from, to});
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.from < b.from; });
    std::vector<Run> joined;
    // Sorted by start, each run need only be compared with the last joined one. Touching runs
    // merge too: 0 to 100 and 100 to 150 become 0 to 150.
    for (const Run& r : runs) {
        if (!joined.empty() && r.from <= joined.back().to)
            joined.back().to = std::max(joined.back().to, r.to);
        else
            joined.push_back(r);
    }
    return joined;
}

// If the wanted start is blocked, the nearest free one has the bar touching a run, so only the two
// sides of each run are tried. A bar of 200 centred on an edge of 1000 wants 400; with 450 to 700
// taken, the choices are 700 and 250, and 250 is nearer. Equal distances go to the smaller start.
// When nothing fits, the wanted start is returned although it overlaps.
LONG startOnEdge(LONG length, LONG edgeLength, BarAlign align, const std::vector<Run>& taken) {
    const LONG room = std::max<LONG>(edgeLength - length, 0);
    const LONG wanted = align == BarAlign::Start ? 0 : align == BarAlign::End ? room : room / 2;
    std::vector<LONG> candidates{wanted};
    for (const Run& r : taken) {
        candidates.push_back(r.to);
        candidates.push_back(r.from - length);
    }
    LONG best = wanted;
    LONG bestDistance = -1;
    for (LONG c : candidates) {
        if (c < 0 || c > room || !isFree(c, length, taken)) continue;
        const LONG distance = std::labs(c - wanted);
        if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && c < best)) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

// The result is the bar's bottom-left corner, but `along` counts from the top on a side edge, so
// the bar's height comes off as well: top 1080, along 100 and height 300 give y 680.
POINTL dockedCorner(DockEdge edge, const RECTL& m, SIZEL bar, LONG along) {
    switch (edge) {
    case DockEdge::Top: return POINTL{m.xLeft + along, m.yTop - bar.cy};
    case DockEdge::Bottom: return POINTL{m.xLeft + along, m.yBottom};
    case DockEdge::Left: return POINTL{m.xLeft, m.yTop - along - bar.cy};
    case DockEdge::Right: return POINTL{m.xRight - bar.cx, m.yTop - along - bar.cy};
    case DockEdge::Floating: break;
    }
    return POINTL{m.xLeft, m.yBottom};
}

Strut monitorStrut(DockEdge edge, POINTL pos, SIZEL bar, const RECTL& m, const RECTL& root,
                   bool inner) {
    Strut s{};
    // A strut reaches in from the root's edge, so on an inner edge it would also reserve the
    // neighbouring monitor's space; all zeros reserve nothing.
    if (edge == DockEdge::Floating || inner) return s;
    // The bar and the monitor as the window system counts: from the root's top-left, y down.
    const LONG left = pos.x - root.xLeft, right = left + bar.cx;
    const LONG top = root.yTop - (pos.y + bar.cy), bottom = top + bar.cy;
    const LONG mLeft = m.xLeft - root.xLeft, mRight = m.xRight - root.xLeft;
    const LONG mTop = root.yTop - m.yTop, mBottom = root.yTop - m.yBottom;
    const LONG first = isRow(edge) ? std::max(left, mLeft) : std::max(top, mTop);
    const LONG end = isRow(edge) ? std::min(right, mRight) : std::min(bottom, mBottom);
    if (end <= first) return s;
    // A negative value cast to unsigned would become a huge reservation.
    auto u = [](LONG v) { return static_cast<std::uint32_t>(std::max<LONG>(v, 0)); };
    const LONG rootW = root.xRight - root.xLeft, rootH = root.yTop - root.yBottom;
    // Depths include any gap between root and monitor: with the root's bottom at 0, a bar 40 high
    // at y 200 reserves 240. The last pixel is inclusive, hence end - 1.
    switch (edge) {
    case DockEdge::Left: s[0] = u(right), s[4] = u(first), s[5] = u(end - 1); break;
    case DockEdge::Right: s[1] = u(rootW - left), s[6] = u(first), s[7] = u(end - 1); break;
    case DockEdge::Top: s[2] = u(bottom), s[8] = u(first), s[9] = u(end - 1); break;
    case DockEdge::Bottom: s[3] = u(rootH - top), s[10] = u(first), s[11] = u(end - 1); break;
    case DockEdge::Floating: break;
    }
    return s;
}

// Only ever lengthens the bar. The grip stays at the start, and the clocks move with their
// captions by the same amount, so they keep their spacing.
void spanBar(BarGeometry& g, LONG length, BarAlign align) {
    const LONG along = g.vertical ? g.size.cy : g.size.cx;
    if (length <= along) return;
    const LONG extra = length - along;
    const LONG offset = align == BarAlign::Start ? 0 : align == BarAlign::End ? extra : extra / 2;
    if (!g.vertical) {
        g.size.cx = length;
        for (RECTL& c : g.clocks)
            c.xLeft += offset, c.xRight += offset;
        for (RECTL& c : g.captions)
            c.xLeft += offset, c.xRight += offset;
        return;
    }
    // A stack runs down from the grip at the top: the grip goes up with the top.
    g.size.cy = length;
    g.grip.yBottom += extra, g.grip.yTop += extra;
    for (RECTL& d : g.dots)
        d.yBottom += extra, d.yTop += extra;
    // Positions count from the bottom, so growing by 700 leaves the clocks at the lower end. Start
    // lifts them the full 700, to stay just under the grip; End lifts them by 0, the middle by
    // 350.
    for (RECTL& c : g.clocks)
        c.yBottom += extra - offset, c.yTop += extra - offset;
    for (RECTL& c : g.captions)
        c.yBottom += extra - offset, c.yTop += extra - offset;
}

// Moves the bar the shortest way that puts its grip on a monitor; the rest may still hang over the
// edge. With no monitors the position comes back unchanged.
POINTL keepGripOnMonitors(POINTL pos, const BarGeometry& g, const std::vector<RECTL>& monitors) {
    const LONG gripW = g.grip.xRight - g.grip.xLeft, gripH = g.grip.yTop - g.grip.yBottom;
    POINTL best = pos;
    double bestDistance = -1;
    for (const RECTL& m : monitors) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires, when the grip is larger than the monitor.
        const LONG gx = std::clamp<LONG>(pos.x + g.grip.xLeft, m.xLeft,
                                         std::max<LONG>(m.xLeft, m.xRight - gripW));
        const LONG gy = std::clamp<LONG>(pos.y + g.grip.yBottom, m.yBottom,
                                         std::max<LONG>(m.yBottom, m.yTop - gripH));
        const POINTL at{gx - g.grip.xLeft, gy - g.grip.yBottom};
        const double dx = at.x - pos.x, dy = at.y - pos.y, distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace barhost
