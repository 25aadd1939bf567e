// Invalid regions (one bounding rectangle per window) and the presentation
// spaces handed out for a window. Releasing such a PS flushes what it drew to
// the driver; a PS that outlives its window's surface is detached, not freed.
#include "driver/driver.h"
#include "gpi/ps.h"
#include "pm/pmx_surface.h"
#include "win/core_state.h"

#include <algorithm>

using namespace pm;

namespace {

bool isEmpty(const RECTL& r) {
    return r.xLeft >= r.xRight || r.yBottom >= r.yTop;
}

// Rectangles that do not meet give an inverted result, which isEmpty catches: x ranges 0..10 and
// 20..30 yield xLeft 20, xRight 10.
RECTL intersect(const RECTL& a, const RECTL& b) {
    return RECTL{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom),
                 std::min(a.xRight, b.xRight), std::min(a.yTop, b.yTop)};
}

// The surface is made on first use, in the window's current size and kind, so after dropSurface
// the next PS gets a new one.
Surface& surfaceOf(Window& w) {
    if (!w.surface)
        w.surface = w.surfaceKind == pmx::SurfaceKind::Recording ? makeRecordingSurface(w.cx, w.cy)
                                                                 : makeImageSurface(w.cx, w.cy);
    return *w.surface;
}

// Records which window the PS belongs to; releaseWindowPS accepts only handles listed here.
HPS windowPS(Window& w) {
    const HPS hps = createPS(&surfaceOf(w), w.hwnd);
    if (hps != NULLHANDLE) core().windowPSs.emplace_back(hps, w.hwnd);
    return hps;
}

BOOL releaseWindowPS(HPS hps) {
    auto& list = core().windowPSs;
    auto it =
        std::find_if(list.begin(), list.end(), [hps](const auto& p) { return p.first == hps; });
    if (it == list.end()) {
        setError(PMERR_INVALID_HPS);
        return FALSE;
    }
    const HWND hwnd = it->second;
    list.erase(it);
    // The dirty boxes must be read before destroyPS. The window is looked up by handle because it
    // may have died while the PS was out; then nothing is flushed, but the PS is still destroyed.
    const DirtyBoxes dirty = psDirtyBoxes(hps);
    if (Window* w = windowFromHandle(hwnd); w && !dirty.empty()) driver().flush(*w, dirty.boxes());
    destroyPS(hps);
    return TRUE;
}

// Depth first, a window before its children. A hidden window hides its whole subtree from the
// search, while one that is valid or filtered out is still searched below.
bool findInvalid(const Window& parent, const MsgFilter& filter, HWND* out) {
    for (HWND h : parent.children) {
        const Window* w = windowFromHandle(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (w->invalid && filter.accepts(h, WM_PAINT)) {
            *out = h;
            return true;
        }
        if (findInvalid(*w, filter, out)) return true;
    }
    return false;
}

} // namespace

namespace pm {

// Takes the rectangle in the window's own coordinates and does nothing for a window that is not
// showing.
void invalidateRect(Window& w, const RECTL& rect, bool includeChildren) {
    if (!isShowing(w)) return;
    const RECTL clipped = intersect(rect, RECTL{0, 0, w.cx, w.cy});
    if (isEmpty(clipped)) return;
    // A second invalidation grows the one bounding rectangle, so it may also cover area that
    // nobody invalidated.
    w.invalidRect = w.invalid ? unite(w.invalidRect, clipped) : clipped;
    w.invalid = true;
    if (includeChildren) {
        for (HWND h : w.children) {
            if (Window* child = windowFromHandle(h)) {
                // Moves the rectangle into the child's coordinates: x 10..50 with the child at x
                // 30 becomes -20..20, and the recursive call clips that to start at 0.
                const RECTL inChild{clipped.xLeft - child->x, clipped.yBottom - child->y,
                                    clipped.xRight - child->x, clipped.yTop - child->y};
                invalidateRect(*child, inChild, true);
            }
        }
    }
    // WM_PAINT is never queued, so a waiting WinGetMsg has to be woken to find the invalid window.
    driver().wake();
}

void validateWindow(Window& w) {
    w.invalid = false;
    w.invalidRect = RECTL{0, 0, 0, 0};
}

void dropSurface(Window& w) {
    if (!w.surface) return;
    // Presentation spaces may still refer to this surface, so they are detached before it is
    // freed.
    detachSurface(w.surface.get());
    w.surface.reset();
}

void releaseAllWindowPSs() {
    auto& list = core().windowPSs;
    // Each release erases its own entry, so the front is taken anew each time instead of iterating
    // over a shrinking list.
    while (!list.empty())
        releaseWindowPS(list.front().first);
}

HWND invalidWindow(const MsgFilter& filter) {
    HWND found = NULLHANDLE;
    return findInvalid(core().desktop, filter, &found) ? found : NULLHANDLE;
}

} // namespace pm

BOOL WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren) {
    if (hwnd == HWND_DESKTOP) {
        // For the desktop, its children are invalidated whole, with their descendants; prcl is not
        // used.
        for (HWND h : std::vector<HWND>(core().desktop.children))
            if (Window* w = windowFromHandle(h))
                invalidateRect(*w, RECTL{0, 0, w->cx, w->cy}, true);
        return TRUE;
    }
    Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    invalidateRect(*w, prcl ? *prcl : RECTL{0, 0, w->cx, w->cy}, fIncludeChildren != FALSE);
    return TRUE;
}

BOOL WinUpdateWindow(HWND hwnd) {
    Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    if (w->invalid && isShowing(*w)) WinSendMsg(hwnd, WM_PAINT, MPVOID, MPVOID);
    // The paint handler may have destroyed the window, so the old pointer cannot be used again.
    if (!(w = windowFromHandle(hwnd))) return TRUE;
    // Works on a copy of the list, since painting one child may create or destroy others; each
    // handle is checked again before use.
    for (HWND child : std::vector<HWND>(w->children))
        if (windowFromHandle(child)) WinUpdateWindow(child);
    return TRUE;
}

BOOL WinQueryUpdateRect(HWND hwnd, PRECTL prcl) {
    Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    if (prcl) *prcl = w->invalid ? w->invalidRect : RECTL{0, 0, 0, 0};
    return w->invalid ? TRUE : FALSE;
}

HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint) {
    Window* w = checkWindow(hwnd);
    if (!w) return NULLHANDLE;
    if (hps != NULLHANDLE) { // painting into a caller's PS is not offered
        setError(PMERR_INVALID_HPS);
        return NULLHANDLE;
    }
    const HPS result = windowPS(*w);
    if (result == NULLHANDLE) return NULLHANDLE;
    if (prclPaint) *prclPaint = w->invalid ? w->invalidRect : RECTL{0, 0, 0, 0};
    // Validated at the start of painting, after the update rectangle has been copied out: an
    // invalidation made while painting survives WinEndPaint and brings another WM_PAINT.
    validateWindow(*w);
    return result;
}

BOOL WinEndPaint(HPS hps) {
    return releaseWindowPS(hps);
}

// Unlike WinBeginPaint, this leaves the invalid rectangle as it is, so a pending WM_PAINT still
// comes.
HPS WinGetPS(HWND hwnd) {
    Window* w = checkWindow(hwnd);
    return w ? windowPS(*w) : NULLHANDLE;
}

BOOL WinReleasePS(HPS hps) {
    return releaseWindowPS(hps);
}
