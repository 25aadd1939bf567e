/*
 * Paints one clock off screen and hands back either its pixels or an SVG of its fills. An
 * invisible holder window is made first as the parent; the clock is created in it, given its
 * words, zone and surface, and told to redraw once. The result is read before both windows are
 * destroyed, clock first.
 */
#include "face_picture.h"

#include "clock_window.h"

#include "clock_contract/host_commands.h"
#include "pm/pmwin.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_surface.h"
#include "pm/pmx_zone.h"

namespace barhost {

namespace {

constexpr const char* kHolderClass = "BarHostFace";

MRESULT HolderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// An empty list counts as one colour: the loop does not run, so front() is not reached.
bool oneColour(const std::vector<pmx::RecordedFill>& fills) {
    for (const auto& f : fills)
        if (f.rgb != fills.front().rgb) return false;
    return true;
}

bool oneColour(const QImage& picture) {
    // RGB32 gives four bytes a pixel, so each scan line can be read as QRgb, and differences in
    // alpha alone do not count. A null picture stays null and is refused before pixel(0, 0) is
    // read.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != first) return false;
    }
    return true;
}

// The words given go into the block that the window keeps in its word 0:
// the defaults stay the plug-in's own.
ClockSettings takeWords(HWND clock, const GivenWords& words) {
    auto* block = static_cast<ClockData*>(WinQueryWindowPtr(clock, 0));
    if (!block) return ClockSettings{0, 0, 0, 0, 0, 0, 0};
    // The block's words lie unaligned (byte 442): changed in an aligned copy.
    alignas(4) ClockSettings settings = block->settings;
    applyGivenWords(words, settings);
    block->settings = settings;
    return settings;
}

} // namespace

bool paintFace(HAB hab, const PluginClass& cls, const GivenWords& words, const QString& zone,
               LONG cx, LONG cy, bool svg, FacePicture* out) {
    WinRegisterClass(hab, kHolderClass, HolderProc, 0, 0);
    // Never shown: the clock paints into its own image all the same.
    HWND holder = WinCreateWindow(HWND_DESKTOP, kHolderClass, "", 0, 0, 0, cx, cy, NULLHANDLE,
                                  HWND_TOP, 1, nullptr, nullptr);
    ClockWindow clock =
        createClockWindow(holder, cls, ClockSettings{0, 0, 0, 0, 0, 0, 0}, 0, 0, cx, cy, 100);
    const bool made = clock.hwnd != NULLHANDLE;
    if (made) {
        // Comes after creation, so that the words land on top of the defaults the plug-in has put
        // into its block, and before the redraw that shows them.
        out->settings = takeWords(clock.hwnd, words);
        if (!zone.isEmpty()) pmx::setWindowTimeZone(clock.hwnd, zone.toStdString());
        if (svg) {
            // The surface has to be switched before the redraw. Clearing the recording then leaves
            // only the fills of that one paint for the SVG and for the one-colour test.
            pmx::setWindowSurface(clock.hwnd, pmx::SurfaceKind::Recording);
            pmx::clearWindowRecording(clock.hwnd);
        }
        WinSendMsg(clock.hwnd, UM_REDRAW2, MPVOID, MPVOID);
        if (svg) {
            const auto fills = pmx::windowRecording(clock.hwnd);
            out->svg = pmx::recordingToSvg(fills, cx, cy);
            out->backgroundOnly = oneColour(fills);
        } else {
            out->image = pmx::windowImage(clock.hwnd);
            out->backgroundOnly = oneColour(out->image);
        }
        destroyClockWindow(clock);
    }
    WinDestroyWindow(holder);
    return made;
}

} // namespace barhost
