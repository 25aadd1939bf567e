// WC_FRAME, the window around a client or a dialog's controls.
//
// Control data (WM_CREATE mp1): the address of a ULONG of frame creation
// flags. FCF_TITLEBAR makes a WC_TITLEBAR child (FID_TITLEBAR) that shows the
// frame's text (when the driver brings that class); FCF_SYSMENU a system-menu button (FID_SYSMENU,
// a WC_MENU child) holding "~Move" and "~Close  Alt+F4". Other flags are ignored: no minimize,
// maximize or sizing controls. Styles: FS_DLGBORDER (thick light-grey border), FS_BORDER,
// FS_SYSMODAL (application-modal: the Qt driver blocks every other window's input). Messages:
// WM_SIZE lays the parts out again; WM_PAINT fills the background (CLR_PALEGRAY) and draws the
// border; WM_SYSCOMMAND SC_CLOSE sends WM_CLOSE to the client, or to the frame without one;
// WM_CLOSE goes to the client when there is one; WM_CHAR Alt+F4 becomes WM_SYSCOMMAND SC_CLOSE; a
// new text (WM_SETWINDOWPARAMS) reaches the title bar.
#include "win/frame.h"

#include "pm/pmgpi.h"
#include "win/frame_layout.h"
#include "win/menu_system.h"
#include "win/window.h"

namespace pm {

namespace {

void fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG color) {
    RECTL r{x0, y0, x1, y1};
    WinFillRect(hps, &r, color);
}

void paintFrame(HWND hwnd) {
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL all{};
    WinQueryWindowRect(hwnd, &all);
    WinFillRect(hps, &all, CLR_PALEGRAY);
    const LONG b = frameBorder(WinQueryWindowULong(hwnd, QWL_STYLE));
    const LONG cx = all.xRight, cy = all.yTop;
    if (b > 0) {
        fill(hps, 0, 0, cx, 1, CLR_DARKGRAY);
        fill(hps, 0, cy - 1, cx, cy, CLR_DARKGRAY);
        fill(hps, 0, 0, 1, cy, CLR_DARKGRAY);
        fill(hps, cx - 1, 0, cx, cy, CLR_DARKGRAY);
    }
    if (b > 2) {
        fill(hps, 1, cy - 2, cx - 1, cy - 1, CLR_WHITE);
        fill(hps, 1, 1, 2, cy - 1, CLR_WHITE);
    }
    WinEndPaint(hps);
}

void createParts(HWND hwnd, const ULONG* fcf) {
    const ULONG flags = fcf ? *fcf : 0;
    const Window* w = windowFromHandle(hwnd);
    if (!w) return;
    if (flags & FCF_SYSMENU) createSystemMenu(hwnd);
    // The title bar shows its text in a Qt label: a driver without widgets
    // brings no such class, and the frame goes without.
    if ((flags & FCF_TITLEBAR) && findClass(WC_TITLEBAR))
        WinCreateWindow(hwnd, WC_TITLEBAR, w->text.c_str(), WS_VISIBLE, 0, 0, 0, 0, hwnd, HWND_TOP,
                        FID_TITLEBAR, nullptr, nullptr);
    layoutFrame(hwnd);
}

void place(HWND part, const RECTL& r) {
    if (part)
        WinSetWindowPos(part, NULLHANDLE, r.xLeft, r.yBottom, r.xRight - r.xLeft,
                        r.yTop - r.yBottom, SWP_MOVE | SWP_SIZE);
}

bool isAltF4(MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    return (flags & KC_ALT) && (flags & KC_VIRTUALKEY) && !(flags & KC_KEYUP) &&
           SHORT2FROMMP(mp2) == VK_F4;
}

MRESULT closeFrame(HWND hwnd) {
    const HWND client = WinWindowFromID(hwnd, FID_CLIENT);
    WinPostMsg(client ? client : hwnd, WM_CLOSE, nullptr, nullptr);
    return nullptr;
}

} // namespace

void layoutFrame(HWND frame) {
    RECTL all{};
    if (!WinQueryWindowRect(frame, &all)) return;
    const HWND title = WinWindowFromID(frame, FID_TITLEBAR);
    const HWND sysMenu = WinWindowFromID(frame, FID_SYSMENU);
    const FrameLayout l = frameLayout(WinQueryWindowULong(frame, QWL_STYLE), title != NULLHANDLE,
                                      sysMenu != NULLHANDLE, all.xRight, all.yTop);
    place(sysMenu, l.sysMenu);
    place(title, l.titleBar);
    place(WinWindowFromID(frame, FID_CLIENT), l.client);
}

MRESULT frameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE: createParts(hwnd, static_cast<const ULONG*>(mp1)); return nullptr;
    case WM_SIZE: layoutFrame(hwnd); return nullptr;
    case WM_PAINT: paintFrame(hwnd); return nullptr;
    case WM_SYSCOMMAND:
        if (SHORT1FROMMP(mp1) == SC_CLOSE) return closeFrame(hwnd);
        return nullptr;
    case WM_CLOSE:
        if (HWND client = WinWindowFromID(hwnd, FID_CLIENT))
            return WinSendMsg(client, WM_CLOSE, mp1, mp2);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_CHAR:
        if (isAltF4(mp1, mp2)) {
            WinPostMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE),
                       MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
            return MRFROMLONG(TRUE);
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SETWINDOWPARAMS: {
        MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
        const auto* wp = static_cast<const WNDPARAMS*>(mp1);
        if (wp && (wp->fsStatus & WPM_TEXT))
            if (HWND title = WinWindowFromID(hwnd, FID_TITLEBAR))
                WinSetWindowText(title, windowFromHandle(hwnd)->text.c_str());
        return r;
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pm
