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
#include "pm/pmwin.h"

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

LONG failed(ERRORID error) {
    pm::gpiFails(error);
    return GPI_ERROR;
}

} // namespace

BOOL GpiMove(HPS hps, PPOINTL pptlPoint) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps) return FALSE;
    if (!pptlPoint) return pm::gpiFails(PMERR_INVALID_PARAMETER);
    ps->position = *pptlPoint;
    if (ps->path.open) startFigure(ps->path, ps->position);
    return TRUE;
}

// Outside a path a line only moves the current position: nothing in this
// system draws bare lines, and the surfaces keep areas, not strokes.
LONG GpiLine(HPS hps, PPOINTL pptlEndPoint) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps) return GPI_ERROR;
    if (!pptlEndPoint) return failed(PMERR_INVALID_PARAMETER);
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
    if (!ps) return FALSE;
    if (!pptlPoint) return pm::gpiFails(PMERR_INVALID_PARAMETER);
    *pptlPoint = ps->position;
    return TRUE;
}

// A path ended but never filled is discarded by the next GpiBeginPath.
BOOL GpiBeginPath(HPS hps, LONG lPath) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps) return FALSE;
    if (lPath != kOnlyPathId) return pm::gpiFails(PMERR_PARAMETER_OUT_OF_RANGE);
    if (ps->path.open) return pm::gpiFails(PMERR_ALREADY_IN_PATH);
    ps->path.clear();
    ps->path.open = true;
    return TRUE;
}

BOOL GpiEndPath(HPS hps) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps) return FALSE;
    if (!ps->path.open) return pm::gpiFails(PMERR_NOT_IN_A_PATH);
    dropLoneMove(ps->path);
    ps->path.open = false;
    ps->path.ended = true;
    return TRUE;
}

LONG GpiFillPath(HPS hps, LONG lPath, LONG lOptions) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps) return GPI_ERROR;
    if (lPath != kOnlyPathId) return failed(PMERR_PARAMETER_OUT_OF_RANGE);
    if ((lOptions & ~(FPATH_WINDING | FPATH_EXCL)) != 0) return failed(PMERR_INVALID_FLAG);
    if (ps->path.open) return failed(PMERR_ALREADY_IN_PATH); // not yet ended
    if (!ps->path.ended) return failed(PMERR_PATH_UNKNOWN);
    std::uint32_t rgb = 0;
    if (!pm::foregroundRgb(ps->color, &rgb)) return failed(PMERR_INVALID_COLOR_ATTR);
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
