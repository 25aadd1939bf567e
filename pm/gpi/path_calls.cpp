// Current position and paths: GpiMove, GpiLine, GpiQueryCurrentPosition,
// GpiBeginPath, GpiEndPath, GpiFillPath.
//
// A path is kept exactly as laid: each figure starts with the point of the
// GpiMove that opened it (or the current position, when a GpiLine comes
// first) followed by the end of every line. Nothing is added to close a
// figure; the fill closes it. A figure of a lone move lays no outline and is
// dropped when the next figure starts or the path ends.
#include "gpi/color_resolve.h"
#include "gpi/ps_state.h"
#include "pm/pmgpi.h"

#include <algorithm>
#include <climits>

namespace {

constexpr LONG kOnlyPathId = 1;

void dropLoneMove(pm::PathState& path) {
    if (!path.figureSizes.empty() && path.figureSizes.back() == 1) {
        path.figureSizes.pop_back();
        path.points.pop_back();
    }
}

void startFigure(pm::PathState& path, const POINTL& at) {
    dropLoneMove(path);
    path.points.push_back(at);
    path.figureSizes.push_back(1);
}

void markDirty(pm::PresentationSpace& ps, const std::vector<POINTL>& points) {
    if (points.empty()) return;
    long long x0 = LLONG_MAX, y0 = LLONG_MAX, x1 = LLONG_MIN, y1 = LLONG_MIN;
    for (const POINTL& p : points) {
        x0 = std::min<long long>(x0, p.x);
        y0 = std::min<long long>(y0, p.y);
        x1 = std::max<long long>(x1, p.x);
        y1 = std::max<long long>(y1, p.y);
    }
    pm::addDirty(ps, x0, y0, x1 + 1, y1 + 1);
}

} // namespace

BOOL GpiMove(HPS hps, PPOINTL pptlPoint) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps || !pptlPoint) return FALSE;
    ps->position = *pptlPoint;
    if (ps->path.open) startFigure(ps->path, ps->position);
    return TRUE;
}

// Outside a path a line only moves the current position: nothing in this
// system draws bare lines, and the surfaces keep areas, not strokes.
LONG GpiLine(HPS hps, PPOINTL pptlEndPoint) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps || !pptlEndPoint) return GPI_ERROR;
    if (ps->path.open) {
        if (ps->path.figureSizes.empty()) startFigure(ps->path, ps->position);
        ps->path.points.push_back(*pptlEndPoint);
        ++ps->path.figureSizes.back();
    }
    ps->position = *pptlEndPoint;
    return GPI_OK;
}

BOOL GpiQueryCurrentPosition(HPS hps, PPOINTL pptlPoint) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps || !pptlPoint) return FALSE;
    *pptlPoint = ps->position;
    return TRUE;
}

// A path ended but never filled is discarded by the next GpiBeginPath.
BOOL GpiBeginPath(HPS hps, LONG lPath) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps || lPath != kOnlyPathId || ps->path.open) return FALSE;
    ps->path.clear();
    ps->path.open = true;
    return TRUE;
}

BOOL GpiEndPath(HPS hps) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps || !ps->path.open) return FALSE;
    dropLoneMove(ps->path);
    ps->path.open = false;
    ps->path.ended = true;
    return TRUE;
}

LONG GpiFillPath(HPS hps, LONG lPath, LONG lOptions) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps || lPath != kOnlyPathId || !ps->path.ended) return GPI_ERROR;
    if ((lOptions & ~(FPATH_WINDING | FPATH_EXCL)) != 0) return GPI_ERROR;
    std::uint32_t rgb = 0;
    if (!pm::foregroundRgb(ps->color, &rgb)) return GPI_ERROR;
    const pm::PathState& path = ps->path;
    if (!path.points.empty()) {
        const pm::FillRule rule =
            (lOptions & FPATH_WINDING) ? pm::FillRule::Winding : pm::FillRule::EvenOdd;
        ps->surface->fillPath(path.points, path.figureSizes, rule, ps->color, rgb);
        markDirty(*ps, path.points);
    }
    ps->path.clear();
    return GPI_OK;
}
