// Window texts travel as WM_SETWINDOWPARAMS / WM_QUERYWINDOWPARAMS so that a
// control can keep its own; WinDefWindowProc serves them from the record.
#include "win/core_state.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace pm;

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
    if (!checkWindow(hwnd)) return FALSE;
    const char* text = pszText ? pszText : "";
    WNDPARAMS wp{
        WPM_TEXT, static_cast<ULONG>(std::strlen(text)), const_cast<PSZ>(text), 0, nullptr, 0,
        nullptr};
    return WinSendMsg(hwnd, WM_SETWINDOWPARAMS, MPFROMP(&wp), MPVOID) ? TRUE : FALSE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer) {
    if (cchBufferMax <= 0 || !pchBuffer) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
    pchBuffer[0] = '\0'; // the buffer holds a text whatever happens below
    if (!checkWindow(hwnd)) return 0;
    WNDPARAMS wp{WPM_TEXT, static_cast<ULONG>(cchBufferMax), pchBuffer, 0, nullptr, 0, nullptr};
    if (!WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wp), MPVOID)) return 0;
    // A procedure's answer is not trusted beyond the buffer: a count past
    // the buffer, however large, ends the text at the buffer's last byte.
    const ULONG copied = std::min(wp.cchText, static_cast<ULONG>(cchBufferMax - 1));
    pchBuffer[copied] = '\0';
    return static_cast<LONG>(copied);
}

LONG WinQueryWindowTextLength(HWND hwnd) {
    if (!checkWindow(hwnd)) return 0;
    WNDPARAMS wp{WPM_CCHTEXT, 0, nullptr, 0, nullptr, 0, nullptr};
    if (!WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wp), MPVOID)) return 0;
    // A length that does not fit a LONG is no length a caller could use.
    return static_cast<LONG>(std::min<ULONG>(wp.cchText, std::numeric_limits<LONG>::max()));
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
    if (!checkWindow(hwndDlg)) return FALSE;
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    if (item == NULLHANDLE) {
        setError(PMERR_INVALID_HWND);
        return FALSE;
    }
    return WinSetWindowText(item, pszText);
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
    if (cchBufferMax > 0 && pchBuffer) pchBuffer[0] = '\0';
    if (!checkWindow(hwndDlg)) return 0;
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    if (item == NULLHANDLE) {
        setError(PMERR_INVALID_HWND);
        return 0;
    }
    return static_cast<ULONG>(WinQueryWindowText(item, cchBufferMax, pchBuffer));
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!checkWindow(hwndDlg)) return nullptr;
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    if (item == NULLHANDLE) {
        setError(PMERR_INVALID_HWND);
        return nullptr;
    }
    return WinSendMsg(item, msg, mp1, mp2);
}
