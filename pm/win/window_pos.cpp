// Position, size, z-order, visibility and enabled state.
//
// WinSetWindowPos sends, in order and only for what changed:
//   WM_SIZE((old cx, cy), (new cx, cy))   on SWP_SIZE with a new size
//   WM_SHOW(TRUE/FALSE)                   on SWP_SHOW/SWP_HIDE that changes WS_VISIBLE
//   WM_MOVE                               on SWP_MOVE to a new place, to a window
//                                         of a CS_MOVENOTIFY class, last
// A size change resizes the window's surface and invalidates the whole window
// for a CS_SIZEREDRAW class, otherwise only the part newly uncovered. A window
// that becomes visible is invalid as a whole, children included.
#include "driver/driver.h"
#include "pm/saturate_long.h"
#include "win/core_state.h"

#include <algorithm>
#include <cstdint>

using namespace pm;

namespace {

// In the window's own coordinates: the origin is its lower left corner, so x and y play no part.
RECTL whole(const Window& w) {
    return RECTL{0, 0, w.cx, w.cy};
}

// Runs once w.cx and w.cy hold the new size. Growing from 100 x 40 to 120 x 50 invalidates {100,
// 0, 120, 50} and {0, 40, 120, 50}, which overlap in the new corner; a side that shrinks adds
// nothing.
void exposeGrowth(Window& w, LONG oldCx, LONG oldCy) {
    const bool redrawAll = w.cls && (w.cls->style & CS_SIZEREDRAW);
    if (redrawAll) {
        invalidateRect(w, whole(w), false);
        return;
    }
    if (w.cx > oldCx) invalidateRect(w, RECTL{oldCx, 0, w.cx, w.cy}, false);
    if (w.cy > oldCy) invalidateRect(w, RECTL{0, oldCy, w.cx, w.cy}, false);
}

// The handle must be valid, since the record is used unchecked. WM_SIZE goes last, when record and
// surface already have the new size, and w is not touched after it because the procedure may
// destroy the window.
void resize(HWND hwnd, LONG cx, LONG cy) {
    Window* w = windowFromHandle(hwnd);
    cx = std::max<LONG>(cx, 0);
    cy = std::max<LONG>(cy, 0);
    if (cx == w->cx && cy == w->cy) return;
    const LONG oldCx = w->cx, oldCy = w->cy;
    w->cx = cx;
    w->cy = cy;
    if (w->surface) w->surface->resize(cx, cy);
    exposeGrowth(*w, oldCx, oldCy);
    WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(oldCx, oldCy), MPFROM2SHORT(cx, cy));
}

void reorder(Window& w, HWND insertBehind) {
    Window* parent = parentRecord(w.parent);
    // A window placed behind itself must stop here: once unlinked it would no longer be found in
    // the list, and linkChild would put it in front.
    if (!parent || insertBehind == w.hwnd) return;
    const Window* sibling = windowFromHandle(insertBehind);
    // The target is checked before the window is unlinked, so a handle that is no sibling leaves
    // the z-order as it was.
    if (insertBehind != HWND_TOP && insertBehind != HWND_BOTTOM &&
        (!sibling || sibling->parent != w.parent))
        return;
    // linkChild only adds, so without this step the parent would list the window twice.
    unlinkChild(*parent, w.hwnd);
    linkChild(*parent, w.hwnd, insertBehind);
}

void setVisible(HWND hwnd, bool show) {
    Window* w = windowFromHandle(hwnd);
    // Showing a visible window or hiding a hidden one ends here, without a repaint or a WM_SHOW.
    if (show == ((w->style & WS_VISIBLE) != 0)) return;
    if (show) {
        w->style |= WS_VISIBLE;
        invalidateRect(*w, whole(*w), true);
    } else {
        w->style &= ~WS_VISIBLE;
        validateWindow(*w);
    }
    WinSendMsg(hwnd, WM_SHOW, MPFROMLONG(show ? TRUE : FALSE), MPVOID);
}

} // namespace

BOOL WinQueryWindowRect(HWND hwnd, PRECTL prcl) {
    const Window* w = hwnd == HWND_DESKTOP ? &core().desktop : checkWindow(hwnd);
    if (!w) return FALSE;
    if (!prcl) {
        setError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    *prcl = whole(*w);
    return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
    const Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    if (!pswp) {
        setError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    // The sibling just in front. The frontmost window has none and reports HWND_TOP, so the value
    // can be handed back to WinSetWindowPos as hwndInsertBehind to restore the place.
    const HWND above = WinQueryWindow(hwnd, QW_PREV);
    *pswp = SWP{(w->style & WS_VISIBLE) ? SWP_SHOW : SWP_HIDE, w->cy, w->cx, w->y, w->x,
                above == NULLHANDLE ? HWND_TOP : above,        hwnd};
    return TRUE;
}

// Applies position and z-order to the record first, then size, visibility and activation. Size and
// visibility changes send messages whose procedures may destroy the window, so from then on the
// handle is looked up again before each use instead of relying on w. The result is TRUE even when
// the window is gone by the end.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    // Refused before anything is stored, so contradictory flags change nothing.
    if ((fl & SWP_SHOW) && (fl & SWP_HIDE)) {
        setError(PMERR_INVALID_FLAG);
        return FALSE;
    }
    bool moved = false;
    if (fl & SWP_MOVE) {
        // Compared before the new place is stored; the result is needed only at the end, for
        // WM_MOVE.
        moved = w->x != x || w->y != y;
        w->x = x;
        w->y = y;
    }
    if (fl & SWP_ZORDER) reorder(*w, hwndInsertBehind);
    if (fl & SWP_SIZE) resize(hwnd, cx, cy);
    if (windowFromHandle(hwnd) && (fl & (SWP_SHOW | SWP_HIDE)))
        setVisible(hwnd, (fl & SWP_SHOW) != 0);
    if (windowFromHandle(hwnd) && (fl & SWP_ACTIVATE)) WinSetActiveWindow(HWND_DESKTOP, hwnd);
    // The driver hears of place, order, size and visibility in one call, after they are all in the
    // record.
    if ((w = windowFromHandle(hwnd))) driver().windowChanged(*w);
    if ((fl & SWP_ACTIVATE) && (w = windowFromHandle(hwnd)) && (w->style & WS_VISIBLE))
        driver().windowActivated(*w);
    if (moved && (w = windowFromHandle(hwnd)) && w->cls && (w->cls->style & CS_MOVENOTIFY))
        WinSendMsg(hwnd, WM_MOVE, MPVOID, MPVOID);
    return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
    // The zeros are ignored: without SWP_MOVE, SWP_SIZE or SWP_ZORDER only the visibility can
    // change.
    return WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, fShow ? SWP_SHOW : SWP_HIDE);
}

BOOL WinIsWindowVisible(HWND hwnd) {
    if (hwnd == HWND_DESKTOP) return TRUE;
    const Window* w = checkWindow(hwnd);
    return w && isShowing(*w) ? TRUE : FALSE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
    Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    const bool enabled = !(w->style & WS_DISABLED);
    // A nonzero fEnable counts as true whatever its value. Asking for the state already in force
    // succeeds without a WM_ENABLE.
    if (enabled == (fEnable != FALSE)) return TRUE;
    if (fEnable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    driver().windowChanged(*w);
    WinSendMsg(hwnd, WM_ENABLE, MPFROMLONG(fEnable ? TRUE : FALSE), MPVOID);
    return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd) {
    const Window* w = checkWindow(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Goes through the root: the points move by the difference of the two origins. From a window at
// (100, 50) to one at (30, 70) the shift is (70, -20), and the point (5, 5) becomes (75, -15). The
// checks come before the loop, so a refused call leaves the points unchanged.
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt) {
    for (HWND h : {hwndFrom, hwndTo})
        if (!isRoot(h) && !checkWindow(h)) return FALSE;
    // A count of zero is accepted even with a null pointer, and maps nothing.
    if (cwpt < 0 || (cwpt > 0 && !prgptl)) {
        setError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    const POINTL from = originOnRoot(hwndFrom);
    const POINTL to = originOnRoot(hwndTo);
    // Worked out in 64 bits so that origins far apart do not wrap before SaturateToLong limits the
    // sum.
    const std::int64_t dx = std::int64_t{from.x} - to.x, dy = std::int64_t{from.y} - to.y;
    for (LONG i = 0; i < cwpt; ++i) {
        prgptl[i].x = SaturateToLong(prgptl[i].x + dx);
        prgptl[i].y = SaturateToLong(prgptl[i].y + dy);
    }
    return TRUE;
}
