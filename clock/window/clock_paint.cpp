#include "clock_class.h"
#include "paint_clock.h"
#include "pm/pmwin.h"

MRESULT ClockPaint(HWND hwnd) {
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    PaintClock(hwnd, hps);
    WinEndPaint(hps);
    return MRFROMLONG(0);
}

MRESULT ClockRedraw(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const HPS hps = WinGetPS(hwnd);
    PaintClock(hwnd, hps);
    WinReleasePS(hps);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
