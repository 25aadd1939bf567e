// WinDefWindowProc: what a window does with a message it leaves alone.
//   WM_CREATE               FALSE (the creation goes ahead)
//   WM_CLOSE                posts WM_QUIT
//   WM_SYSCOMMAND SC_CLOSE  posts WM_CLOSE to the window
//   WM_PAINT                validates the window
//   WM_CHAR                 sent on to the owner, if any; its answer is returned
//   WM_SETWINDOWPARAMS      WPM_TEXT: the record's text becomes pszText[0, cchText)
//   WM_QUERYWINDOWPARAMS    WPM_TEXT: copies at most cchText - 1 characters and a NUL,
//                           cchText becomes the count copied; WPM_CCHTEXT: the length
//   anything else           0
#include "driver/driver.h"
#include "win/core_state.h"
#include "win/window_params.h"

#include <cstring>

using namespace pm;

namespace {

MRESULT setParams(Window& w, const WNDPARAMS* wp) {
    if (!wp) return nullptr;
    if (wp->fsStatus & WPM_TEXT) {
        w.text = wp->pszText ? std::string(wp->pszText, strnlen(wp->pszText, wp->cchText)) : "";
        driver().windowChanged(w);
    }
    return MRFROMLONG(TRUE);
}

} // namespace

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* w = checkWindow(hwnd);
    if (!w) return nullptr;
    switch (msg) {
    case WM_CREATE: return MRFROMLONG(FALSE);
    case WM_CLOSE: WinPostMsg(NULLHANDLE, WM_QUIT, MPVOID, MPVOID); return nullptr;
    case WM_SYSCOMMAND:
        if (SHORT1FROMMP(mp1) == SC_CLOSE) WinPostMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
        return nullptr;
    case WM_PAINT: validateWindow(*w); return nullptr;
    case WM_CHAR: return w->owner != NULLHANDLE ? WinSendMsg(w->owner, msg, mp1, mp2) : nullptr;
    case WM_SETWINDOWPARAMS: return setParams(*w, static_cast<const WNDPARAMS*>(mp1));
    case WM_QUERYWINDOWPARAMS: return queryWindowParams(w->text, static_cast<WNDPARAMS*>(mp1));
    default: return nullptr;
    }
}

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
    Window* w = checkWindow(hwnd);
    if (!w) return nullptr;
    if (!pfnwp) {
        setError(PMERR_INVALID_PARAMETER);
        return nullptr;
    }
    const PFNWP old = w->proc;
    w->proc = pfnwp;
    return old;
}
