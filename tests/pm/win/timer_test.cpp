// Timers: order and bookkeeping, never durations.
#include "core_fixture.h"
#include "pm/pmx_handle_counts.h"

namespace {

// Waits (bounded) for the next message with WinGetMsg and dispatches it.
QMSG next(HAB hab) {
    QMSG q{};
    // WinGetMsg returns FALSE for WM_QUIT, so a stray quit message fails the test here.
    EXPECT_TRUE(WinGetMsg(hab, &q, NULLHANDLE, 0, 0));
    WinDispatchMsg(hab, &q);
    return q;
}

TEST_F(CoreTest, TimerReturnsItsIdAndFiresAfterPostedMessages) {
    const HWND h = create(HWND_DESKTOP, 1);
    EXPECT_EQ(WinStartTimer(hab, h, 7, 1), 7u);
    // Posted after the timer was started, yet expected first: a due timer waits until posted
    // messages have been taken.
    WinPostMsg(h, WM_USER, 0, 0);
    log.clear();
    next(hab);
    next(hab);
    expectLog({{h, WM_USER, posted, 0, 0}, {h, WM_TIMER, posted, MPFROMSHORT(7), 0}});
}

TEST_F(CoreTest, TimerComesAfterPaint) {
    const HWND h = create(HWND_DESKTOP, 1, WS_VISIBLE, 3, 3);
    // An interval of 0 makes the timer due at once, so the paint can come first only by its
    // priority.
    WinStartTimer(hab, h, 1, 0);
    log.clear();
    next(hab);
    next(hab);
    expectLog({{h, WM_PAINT, posted, 0, 0}, {h, WM_TIMER, posted, MPFROMSHORT(1), 0}});
}

TEST_F(CoreTest, SlowConsumerSeesOneTimerMessageNotABacklog) {
    const HWND h = create(HWND_DESKTOP, 1);
    WinStartTimer(hab, h, 1, 0);
    QMSG q{};
    // PM_NOREMOVE leaves the message in place, so the second peek finds the timer again while the
    // count of queued messages stays 0.
    ASSERT_TRUE(WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(q.msg, WM_TIMER);
    EXPECT_EQ(pmx::handleCounts().queuedMessages, 0u) << "timer messages are never queued";
}

TEST_F(CoreTest, EarlierDueTimerComesFirst) {
    const HWND h = create(HWND_DESKTOP, 1);
    // Started first but due after 40 ms, so neither the order of starting nor the id would explain
    // the result.
    WinStartTimer(hab, h, 2, 40);
    WinStartTimer(hab, h, 1, 1);
    log.clear();
    next(hab);
    EXPECT_EQ(log.entries().at(0).mp1, MPFROMSHORT(1));
}

TEST_F(CoreTest, RestartReArmsAndStopRemoves) {
    const HWND h = create(HWND_DESKTOP, 1);
    EXPECT_EQ(WinStartTimer(hab, h, 5, 1000), 5u);
    // Starting the same id again replaces the interval of 1000 ms and adds no second timer, hence
    // the count of 1 below.
    EXPECT_EQ(WinStartTimer(hab, h, 5, 1), 5u);
    EXPECT_EQ(pmx::handleCounts().timers, 1u);
    log.clear();
    next(hab);
    expectLog({{h, WM_TIMER, posted, MPFROMSHORT(5), 0}});
    EXPECT_EQ(WinStopTimer(hab, h, 5), TRUE);
    // The timer is already gone, so a second stop reports an error instead of succeeding quietly.
    EXPECT_EQ(WinStopTimer(hab, h, 5), FALSE);
    EXPECT_EQ(WinGetLastError(hab), PMERR_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(pmx::handleCounts().timers, 0u);
    QMSG q{};
    // Stopping also leaves no WM_TIMER behind to be delivered later.
    EXPECT_FALSE(WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_REMOVE));
}

// Both ends are tested: 0 and TID_USERMAX + 1 are refused, while TID_USERMAX itself is accepted.
TEST_F(CoreTest, TimerIdsOutsideTheApplicationRangeAreRefused) {
    const HWND h = create(HWND_DESKTOP, 1);
    EXPECT_EQ(WinStartTimer(hab, h, 0, 10), 0u);
    EXPECT_EQ(WinStartTimer(hab, h, TID_USERMAX + 1, 10), 0u);
    EXPECT_EQ(WinGetLastError(hab), PMERR_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(WinStartTimer(hab, h, TID_USERMAX, 10), TID_USERMAX);
}

// Without a window the requested id 1 is ignored, and the returned id is the one that the message
// carries and that stops the timer. The message has no window either, so the test reads it from
// the QMSG and not from the log.
TEST_F(CoreTest, QueueTimerGetsASystemId) {
    const ULONG id = WinStartTimer(hab, NULLHANDLE, 1, 1);
    EXPECT_GT(id, TID_USERMAX);
    QMSG q{};
    ASSERT_TRUE(WinGetMsg(hab, &q, NULLHANDLE, 0, 0));
    EXPECT_EQ(q.hwnd, NULLHANDLE);
    EXPECT_EQ(q.msg, WM_TIMER);
    EXPECT_EQ(q.mp1, MPFROMSHORT(id));
    EXPECT_TRUE(WinStopTimer(hab, NULLHANDLE, id));
}

} // namespace
