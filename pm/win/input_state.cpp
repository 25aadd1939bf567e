// Pointer, system values, focus, capture and the active window.
//
// WinSetFocus sends WM_SETFOCUS(new, FALSE) to the window losing the focus,
// then WM_SETFOCUS(old, TRUE) to the one gaining it; the gaining window's
// top-level ancestor becomes the active window (no message).
#include "driver/driver.h"
#include "win/core_state.h"

using namespace pm;

namespace {

// Sets the error itself, so callers only have to return their own failure value.
bool desktopArg(HWND hwndDesktop) {
    if (hwndDesktop == HWND_DESKTOP) return true;
    setError(PMERR_INVALID_HWND);
    return false;
}

// Climbs until the parent is a root; a window that is already top-level is its own answer, and a
// broken chain gives NULLHANDLE.
HWND topLevelOf(HWND hwnd) {
    const Window* w = windowFromHandle(hwnd);
    while (w && !isRoot(w->parent))
        w = windowFromHandle(w->parent);
    return w ? w->hwnd : NULLHANDLE;
}

} // namespace

BOOL WinQueryPointerPos(HWND hwndDesktop, PPOINTL pptl) {
    if (!desktopArg(hwndDesktop)) return FALSE;
    if (!pptl) {
        setError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    *pptl = driver().pointerPos();
    return TRUE;
}

LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue) {
    if (!desktopArg(hwndDesktop)) return 0;
    switch (iSysValue) {
    case SV_CXSCREEN: return driver().screenSize().cx;
    case SV_CYSCREEN: return driver().screenSize().cy;
    case SV_CXBORDER:
    case SV_CYBORDER: return 1;
    // 4 and 22 repeat kDlgBorder and kTitleBarHeight of frame_layout.h, which frames are laid out
    // with; change them together.
    case SV_CXDLGFRAME:
    case SV_CYDLGFRAME: return 4;
    case SV_CYTITLEBAR: return 22;
    default: setError(PMERR_PARAMETER_OUT_OF_RANGE); return 0;
    }
}

BOOL WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus) {
    if (!desktopArg(hwndDesktop)) return FALSE;
    const bool clearing = hwndSetFocus == NULLHANDLE || hwndSetFocus == HWND_DESKTOP;
    Window* target = clearing ? nullptr : checkWindow(hwndSetFocus);
    // A window being destroyed can still have a record, but must not gain the focus.
    if (!clearing && (!target || target->destroying)) {
        setError(PMERR_INVALID_HWND);
        return FALSE;
    }
    Core& c = core();
    const HWND old = c.focus;
    const HWND next = clearing ? NULLHANDLE : hwndSetFocus;
    if (old == next) return TRUE;
    // The new state is stored before any message goes out, so a handler that calls WinQueryFocus
    // already sees the new window. Clearing the focus leaves the active window as it was.
    c.focus = next;
    if (next != NULLHANDLE) c.active = topLevelOf(next);
    driver().focusChanged(windowFromHandle(next));
    if (windowFromHandle(old)) WinSendMsg(old, WM_SETFOCUS, MPFROMHWND(next), MPFROMLONG(FALSE));
    // The handler of the losing window may have destroyed next or moved the focus again; next must
    // not then be told that it gained it.
    if (next != NULLHANDLE && windowFromHandle(next) && c.focus == next)
        WinSendMsg(next, WM_SETFOCUS, MPFROMHWND(old), MPFROMLONG(TRUE));
    return TRUE;
}

HWND WinQueryFocus(HWND hwndDesktop) {
    if (!desktopArg(hwndDesktop)) return NULLHANDLE;
    return core().focus;
}

BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd) {
    if (!desktopArg(hwndDesktop)) return FALSE;
    Window* w = hwnd == NULLHANDLE ? nullptr : checkWindow(hwnd);
    // NULLHANDLE releases the capture and hands the driver a null window; a bad handle leaves the
    // present capture alone.
    if (hwnd != NULLHANDLE && !w) return FALSE;
    core().capture = hwnd;
    driver().captureChanged(w);
    return TRUE;
}

HWND WinQueryCapture(HWND hwndDesktop) {
    if (!desktopArg(hwndDesktop)) return NULLHANDLE;
    return core().capture;
}

HWND WinQueryActiveWindow(HWND hwndDesktop) {
    if (!desktopArg(hwndDesktop)) return NULLHANDLE;
    return core().active;
}

BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd) {
    if (!desktopArg(hwndDesktop)) return FALSE;
    if (!checkWindow(hwnd)) return FALSE;
    // A child may be passed: its top-level ancestor is what becomes active, and the focus does not
    // move.
    core().active = topLevelOf(hwnd);
    return TRUE;
}
