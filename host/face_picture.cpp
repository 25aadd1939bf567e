/*
 * Paints one clock window into an image that is never shown and hands back either its pixels or
 * its recorded outlines as SVG text, using a holder window that lives for one call as the clock's
 * parent.
 */
#include "face_picture.h"

#include "clock_window.h"

#include "pm/pmwin.h"
#include "pm/pmx.h"
#include "pm/pmx_qt.h"

namespace barhost {

namespace {

constexpr const char* kHolderClass = "BarHostFace";

MRESULT HolderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

bool paintFace(HAB hab, const PluginClass& cls, const ClockSettings& words, LONG cx, LONG cy,
               bool svg, FacePicture* out) {
    WinRegisterClass(hab, kHolderClass, HolderProc, 0, 0);
    // Never shown: the clock paints into its own image all the same.
    HWND holder = WinCreateWindow(HWND_DESKTOP, kHolderClass, "", 0, 0, 0, cx, cy, NULLHANDLE,
                                  HWND_TOP, 1, nullptr, nullptr);
    ClockWindow clock = createClockWindow(holder, cls, words, 0, 0, cx, cy, 100);
    const bool made = clock.hwnd != NULLHANDLE;
    if (made) {
        // The recording is switched on and emptied before the redraw, so the SVG holds the fills
        // of that one paint and nothing left from creating the window.
        if (svg) {
            pmx::setWindowSurface(clock.hwnd, pmx::SurfaceKind::Recording);
            pmx::clearWindowRecording(clock.hwnd);
        }
        WinSendMsg(clock.hwnd, UM_REDRAW2, MPVOID, MPVOID);
        if (svg)
            out->svg = pmx::recordingToSvg(pmx::windowRecording(clock.hwnd), cx, cy);
        else
            out->image = pmx::windowImage(clock.hwnd);
        destroyClockWindow(clock);
    }
    // The holder goes last, after its child clock, and also when no clock was made.
    WinDestroyWindow(holder);
    return made;
}

} // namespace barhost
