#include "clock_class.h"
#include "glyph_box.h"
#include "paint_clock.h"
#include "pm/pmwin.h"
#include "shown_faces.h"

MRESULT ClockPaint(HWND hwnd) {
    RECTL update{0, 0, 0, 0};
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
    ShownFace& shown = ShownFaceOf(hwnd);
    PaintClock(hwnd, hps, shown);
    // Painted in part, the window shows two moments: the next tick paints it
    // whole.
    if (hps == NULLHANDLE || !Contains(update, shown.rect)) shown.valid = false;
    WinEndPaint(hps);
    return MRFROMLONG(0);
}

MRESULT ClockRedraw(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const HPS hps = WinGetPS(hwnd);
    ShownFace& shown = ShownFaceOf(hwnd);
    // A window waiting for its WM_PAINT may have lost its pixels.
    if (hps == NULLHANDLE || WinQueryUpdateRect(hwnd, nullptr)) shown.valid = false;
    PaintClockChanges(hwnd, hps, shown);
    if (hps == NULLHANDLE) shown.valid = false;
    WinReleasePS(hps);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
