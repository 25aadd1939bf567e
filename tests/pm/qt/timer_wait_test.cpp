// A PM timer started from inside the queue's wait (in a Qt event handler: a
// control's signal, a key) ends the wait when it is due, not when the wait
// computed before it would have ended.
#include "support/pm_session.h"
#include "support/recording_proc.h"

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
