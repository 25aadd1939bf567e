/*
 * Calls PaintClock directly on a window with a plain procedure and returns the fills it recorded.
 * The windows share one session, opened on first use, which selects the null driver before PM is
 * initialized. Each object owns its block and puts the address into window word 0, so the window
 * must not outlive the object.
 */
#include "face_window.h"

#include "support/date_time.h"

#include "paint_clock.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_driver.h"
#include "pm/pmx_surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace facetest {

namespace {
MRESULT EXPENTRY PlainWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
constexpr const char* kClass = "FaceTestClock";

// One session for the program, on the null driver, with the test class.
HAB Session() {
    static const HAB hab = [] {
        pmx::selectDriver(pmx::DriverKind::Null);
        const HAB h = WinInitialize(0);
        WinCreateMsgQueue(h, 0);
        // The extra window bytes make room for the one pointer stored at word 0.
        WinRegisterClass(h, kClass, PlainWndProc, 0, sizeof(void*));
        return h;
    }();
    return hab;
}
} // namespace

DATETIME At(int y, int mo, int d, int h, int mi, int s, int hundredths) {
    return pmtest::dateTime(y, mo, d, h, mi, s, hundredths);
}

void FixClock(const DATETIME& dt, ULONG ms) {
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(dt, ms));
}

FaceWindow::FaceWindow(LONG cx, LONG cy, const ClockSettings& settings, pmx::SurfaceKind kind) {
    EXPECT_NE(Session(), NULLHANDLE);
    std::memset(&block_, 0, sizeof block_);
    block_.settings = settings;
    // Created without WS_VISIBLE, so painting is left to Paint.
    hwnd_ = WinCreateWindow(HWND_DESKTOP, kClass, "", 0, 0, 0, cx, cy, NULLHANDLE, HWND_TOP, 1,
                            nullptr, nullptr);
    EXPECT_NE(hwnd_, NULLHANDLE);
    WinSetWindowPtr(hwnd_, 0, &block_);
    pmx::setWindowSurface(hwnd_, kind);
}

FaceWindow::~FaceWindow() {
    WinDestroyWindow(hwnd_);
}

std::vector<pmx::RecordedFill> FaceWindow::Paint() {
    // Cleared first, so the result holds this paint alone.
    pmx::clearWindowRecording(hwnd_);
    HPS hps = WinGetPS(hwnd_);
    PaintClock(hwnd_, hps);
    WinReleasePS(hps);
    return pmx::windowRecording(hwnd_);
}

} // namespace facetest
