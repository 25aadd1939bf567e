// The clock window's procedure: which handler takes which message.
#include "clock_class.h"

#include "clock_contract/host_commands.h"
#include "pm/pmwin.h"

ClockData* ClockBlock(HWND hwnd) {
    return static_cast<ClockData*>(WinQueryWindowPtr(hwnd, QWP_CLOCKDATA));
}

MRESULT EXPENTRY ClockWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    // ClockCreate gets no block from here because it is the one that stores it in the window word.
    case WM_CREATE: return ClockCreate(hwnd, msg, mp1, mp2);
    case WM_DESTROY: return ClockDestroy(hwnd, msg, mp1, mp2);
    // The block is looked up for each message and may be null; the handlers test for that.
    case WM_COMMAND: return ClockCommand(hwnd, ClockBlock(hwnd), mp1, mp2);
    case WM_PAINT: return ClockPaint(hwnd);
    case WM_BUTTON2CLICK: return ClockShowMenu(hwnd, ClockBlock(hwnd), msg, mp1, mp2);
    case UM_REDRAW:
    // Both messages repaint alike; msg is passed on for the default procedure.
    case UM_REDRAW2: return ClockRedraw(hwnd, msg, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
