// A PM timer started from inside the queue's wait (in a Qt event handler: a
// control's signal, a key) ends the wait when it is due, not when the wait
// computed before it would have ended.
#include "support/pm_session.h"
#include "support/recording_proc.h"
#include "support/watchdog.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace pmtest;

namespace {
class QtTimerWait : public PmTest {};
} // namespace

TEST_F(QtTimerWait, ATimerStartedDuringTheWaitEndsItWhenDue) {
    const HWND h = WinCreateWindow(HWND_DESKTOP, recordingClass(hab_), "", 0, 0, 0, 10, 10,
                                   NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    // The wait begins with one timer, far off: it sets how long the wait may sleep.
    ASSERT_EQ(WinStartTimer(hab_, h, 9, 3000), 9u);
    QTimer::singleShot(10, [&] { WinStartTimer(hab_, h, 7, 20); });
    QMSG q{};
    ASSERT_TRUE(WinGetMsg(hab_, &q, NULLHANDLE, 0, 0));
    EXPECT_EQ(q.hwnd, h);
    EXPECT_EQ(q.msg, WM_TIMER);
    EXPECT_EQ(q.mp1, MPFROMSHORT(7));
    // Had the wait slept to its first end, the far timer would be due by now.
    EXPECT_FALSE(WinPeekMsg(hab_, &q, h, WM_TIMER, WM_TIMER, PM_NOREMOVE))
        << "timer " << SHORT1FROMMP(q.mp1) << " is due as well";
    WinDestroyWindow(h);
}

// The wait's own end comes from a Qt timer, which may fire a little before
// the time asked (a coarse timer does, by up to 5%). The PM timer is then
// not yet due, and a wait that slept on would miss it until other input.
TEST_F(QtTimerWait, NothingElseHappeningTimersStillComeWhenDue) {
    // Without other input such a wait never ends: the guard ends the program.
    Watchdog dog("waits for timers with nothing else happening", 10000);
    const HWND h = WinCreateWindow(HWND_DESKTOP, recordingClass(hab_), "", 0, 0, 0, 10, 10,
                                   NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    for (ULONG ms : {250u, 233u, 180u, 301u, 250u, 97u, 250u, 140u}) {
        ASSERT_EQ(WinStartTimer(hab_, h, 9, 5000), 9u); // the sentinel, far off
        ASSERT_EQ(WinStartTimer(hab_, h, 7, ms), 7u);
        QMSG q{};
        ASSERT_TRUE(WinGetMsg(hab_, &q, NULLHANDLE, 0, 0));
        EXPECT_EQ(q.mp1, MPFROMSHORT(7)) << "after " << ms << " ms";
        EXPECT_FALSE(WinPeekMsg(hab_, &q, h, WM_TIMER, WM_TIMER, PM_NOREMOVE))
            << "the wait for " << ms << " ms slept on to the sentinel";
        WinStopTimer(hab_, h, 7);
    }
    WinDestroyWindow(h);
}
