/*
 * Puts a clock window inside a recording parent before each test and takes both down afterwards.
 * The window class must be registered before the clock is created, and the block travels as
 * creation data. Draining the queue and clearing the log come last in the setup, so a test sees
 * only the messages it causes itself.
 */
#include "clock_fixture.h"

#include "pm/pmx_messages.h"
#include "support/message_log.h"
#include "support/recording_proc.h"

#include <cstring>

namespace segtest {

void ClockFixture::SetUp() {
    pmtest::PmTest::SetUp();
    registerClockClass();
    parent_ = WinCreateWindow(HWND_DESKTOP, pmtest::recordingClass(hab_), "bar", WS_VISIBLE, 0, 0,
                              400, 100, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(parent_, NULLHANDLE);
    block_ = newBlock();
    clock_ = createClock(block_);
    ASSERT_NE(clock_, NULLHANDLE);
    pmx::drainQueue(hab_);
    pmtest::log().clear();
}

void ClockFixture::TearDown() {
    // Destroying the parent also destroys the clock, its child, if the test has not done so
    // already.
    if (parent_ != NULLHANDLE) WinDestroyWindow(parent_);
    pmx::drainQueue(hab_);
    pmtest::PmTest::TearDown();
}

HWND ClockFixture::createClock(ClockData* block, LONG cx, LONG cy) {
    return WinCreateWindow(parent_, kClockClass, "", WS_VISIBLE, 10, 10, cx, cy, parent_, HWND_TOP,
                           7, block, nullptr);
}

std::vector<QMSG> ClockFixture::takePostedCommands() {
    std::vector<QMSG> taken;
    QMSG q;
    // Equal bounds filter for WM_COMMAND alone, so other messages stay queued.
    while (WinPeekMsg(hab_, &q, NULLHANDLE, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        taken.push_back(q);
    return taken;
}

HWND findSettingsDialog() {
    for (HWND h = WinQueryWindow(HWND_DESKTOP, QW_TOP); h != NULLHANDLE;
         h = WinQueryWindow(h, QW_NEXT)) {
        char title[32] = {};
        WinQueryWindowText(h, sizeof title, title);
        if (WinQueryWindowUShort(h, QWS_ID) == 1000 && std::strcmp(title, "Barhost Clock") == 0)
            return h;
    }
    return NULLHANDLE;
}

} // namespace segtest
