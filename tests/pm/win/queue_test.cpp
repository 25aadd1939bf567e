// Send against post, the queue's order and what WinGetMsg makes when it is empty.
#include "core_fixture.h"
#include "null_driver_hooks.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_messages.h"

namespace {

// The message posted first is still waiting when the send returns: the log holds only WM_USER,
// whose doubled parameter, 21 * 2 = 42, comes straight back to the sender. The pump then delivers
// the two posted messages in the order they were posted.
TEST_F(CoreTest, SendRunsAtOncePostWaitsForTheLoop) {
    const HWND h = create(HWND_DESKTOP, 1);
    reply([](HWND, ULONG msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_USER) return std::nullopt;
        return MRFROMLONG(LONGFROMMP(mp1) * 2);
    });
    log.clear();
    EXPECT_EQ(WinPostMsg(h, WM_USER + 1, mp(1), mp(2)), TRUE);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, WM_USER, mp(21), 0)), 42u);
    EXPECT_EQ(WinPostMsg(h, WM_USER + 2, mp(3), mp(4)), TRUE);
    expectLog({{h, WM_USER, sent, mp(21), 0}});
    log.clear();
    EXPECT_EQ(pump(), 2);
    expectLog({{h, WM_USER + 1, posted, mp(1), mp(2)}, {h, WM_USER + 2, posted, mp(3), mp(4)}});
}

TEST_F(CoreTest, DispatchReturnsTheProceduresResult) {
    const HWND h = create(HWND_DESKTOP, 1);
    reply([](HWND, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_USER) return std::nullopt;
        return MRFROMLONG(1234);
    });
    WinPostMsg(h, WM_USER, 0, 0);
    QMSG q{};
    ASSERT_TRUE(WinGetMsg(hab, &q, NULLHANDLE, 0, 0));
    EXPECT_EQ(q.hwnd, h);
    EXPECT_EQ(q.msg, WM_USER);
    // The value returned by the window procedure passes through WinDispatchMsg unchanged, which a
    // posted message's sender has no way to see.
    EXPECT_EQ(LONGFROMMR(WinDispatchMsg(hab, &q)), 1234u);
}

// Default processing turns SC_CLOSE into a posted WM_CLOSE, and that into WM_QUIT. WinGetMsg
// returns FALSE for WM_QUIT but still fills in the message, so q can be checked after the loop.
// WM_QUIT belongs to no window and is not dispatched, so the log shows two messages.
TEST_F(CoreTest, QuitEndsGetMsgAndCloseLeadsToQuit) {
    const HWND h = create(HWND_DESKTOP, 1);
    WinPostMsg(h, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    log.clear();
    QMSG q{};
    int loops = 0;
    while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab, &q);
        // Bounds the loop: if WM_QUIT failed to arrive while other messages kept coming, the test
        // would fail here and not spin.
        ASSERT_LT(++loops, 10);
    }
    EXPECT_EQ(q.msg, WM_QUIT);
    EXPECT_EQ(q.hwnd, NULLHANDLE);
    expectLog({{h, WM_SYSCOMMAND, posted, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE)},
               {h, WM_CLOSE, posted, 0, 0}});
}

// The window is invalid from its creation, before either message is posted, yet WM_PAINT comes
// last: it is made only once the posted messages are used up.
TEST_F(CoreTest, PaintComesOnlyWhenNoPostedMessageWaits) {
    const HWND h = create(HWND_DESKTOP, 1, WS_VISIBLE, 10, 10);
    WinPostMsg(h, WM_USER, 0, 0);
    WinPostMsg(h, WM_USER + 1, 0, 0);
    log.clear();
    pump();
    expectLog(
        {{h, WM_USER, posted, 0, 0}, {h, WM_USER + 1, posted, 0, 0}, {h, WM_PAINT, posted, 0, 0}});
    log.clear();
    EXPECT_EQ(pump(), 0) << "default processing validated the window";
}

TEST_F(CoreTest, PaintGoesToParentsBeforeChildrenAndSkipsHiddenOnes) {
    const HWND p = create(HWND_DESKTOP, 1, WS_VISIBLE, 20, 20);
    const HWND c = create(p, 2, WS_VISIBLE, 5, 5);
    const HWND hidden = create(p, 3, 0, 5, 5);
    // This window has WS_VISIBLE itself, but its parent is hidden. It therefore counts as not
    // visible and gets no WM_PAINT, even though the parent is invalidated together with its
    // children.
    const HWND underHidden = create(hidden, 4, WS_VISIBLE, 2, 2);
    WinInvalidateRect(hidden, nullptr, TRUE);
    log.clear();
    pump();
    expectLog({{p, WM_PAINT, posted, 0, 0}, {c, WM_PAINT, posted, 0, 0}});
    EXPECT_FALSE(WinIsWindowVisible(underHidden));
}

// The queue count shows the difference between the two peeks: it stays at 1 after PM_NOREMOVE and
// drops to 0 after PM_REMOVE. An empty queue makes WinPeekMsg return FALSE at once, without
// waiting.
TEST_F(CoreTest, PeekWithoutRemoveLeavesTheMessage) {
    const HWND h = create(HWND_DESKTOP, 1);
    WinPostMsg(h, WM_USER, mp(5), 0);
    QMSG q{};
    ASSERT_TRUE(WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(q.msg, WM_USER);
    EXPECT_EQ(pmx::handleCounts().queuedMessages, 1u);
    ASSERT_TRUE(WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_REMOVE));
    EXPECT_EQ(q.mp1, mp(5));
    EXPECT_EQ(pmx::handleCounts().queuedMessages, 0u);
    EXPECT_FALSE(WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_REMOVE));
}

// The cases peek with PM_NOREMOVE, so each one searches the same three messages in posting order.
// A range of 0, 0 filters nothing by message. In the reversed range, first is above last, and only
// messages strictly between them are left out: WM_USER heads the queue but lies between WM_USER -
// 1 and WM_USER + 5, so the second message is found.
TEST_F(CoreTest, FiltersPickByWindowAndRange) {
    const HWND a = create(HWND_DESKTOP, 1);
    const HWND b = create(HWND_DESKTOP, 2);
    const HWND bChild = create(b, 3);
    WinPostMsg(a, WM_USER, 0, 0);
    WinPostMsg(bChild, WM_USER + 5, 0, 0);
    WinPostMsg(b, WM_USER + 9, 0, 0);
    QMSG q{};
    struct Case {
        HWND hwnd;
        ULONG first, last;
        HWND gotHwnd;
        ULONG gotMsg;
    } cases[] = {
        {b, 0, 0, bChild, WM_USER + 5}, // a window and its descendants
        {NULLHANDLE, WM_USER + 6, WM_USER + 9, b, WM_USER + 9},
        {NULLHANDLE, WM_USER + 5, WM_USER - 1, bChild, WM_USER + 5}, // reversed: all but the middle
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WinPeekMsg(hab, &q, c.hwnd, c.first, c.last, PM_NOREMOVE));
        EXPECT_EQ(q.hwnd, c.gotHwnd);
        EXPECT_EQ(q.msg, c.gotMsg);
    }
    // The only message for a is WM_USER itself, one below the range; the other two are in the
    // range but belong to other windows.
    EXPECT_FALSE(WinPeekMsg(hab, &q, a, WM_USER + 1, WM_USER + 9, PM_NOREMOVE));
}

TEST_F(CoreTest, MessagesForADestroyedWindowAreDropped) {
    const HWND h = create(HWND_DESKTOP, 1);
    const HWND other = create(HWND_DESKTOP, 2);
    WinPostMsg(h, WM_USER, 0, 0);
    QMSG q{};
    // The message is taken off the queue before the window is destroyed, so q holds a stale
    // handle. Dispatching it must call no procedure and return null. Later posts and sends to that
    // handle fail too, while another window still accepts posts.
    ASSERT_TRUE(WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_REMOVE));
    WinDestroyWindow(h);
    log.clear();
    EXPECT_EQ(WinDispatchMsg(hab, &q), nullptr);
    EXPECT_TRUE(log.entries().empty()) << log.trace();
    EXPECT_EQ(WinPostMsg(h, WM_USER, 0, 0), FALSE);
    EXPECT_EQ(WinGetLastError(hab), PMERR_INVALID_HWND);
    EXPECT_EQ(WinSendMsg(h, WM_USER, 0, 0), nullptr);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(WinPostMsg(other, WM_USER, 0, 0), TRUE);
}

// A message without a window is queued and fetched like any other, but there is no procedure to
// run, so dispatching it returns null.
TEST_F(CoreTest, PostToNoWindowGoesToTheQueue) {
    EXPECT_EQ(WinPostMsg(NULLHANDLE, WM_USER, mp(3), 0), TRUE);
    QMSG q{};
    ASSERT_TRUE(WinGetMsg(hab, &q, NULLHANDLE, 0, 0));
    EXPECT_EQ(q.hwnd, NULLHANDLE);
    EXPECT_EQ(q.mp1, mp(3));
    EXPECT_EQ(WinDispatchMsg(hab, &q), nullptr);
}

TEST_F(CoreTest, MessageTimesNeverGoBack) {
    WinPostMsg(NULLHANDLE, WM_USER, 0, 0);
    WinPostMsg(NULLHANDLE, WM_USER, 0, 0);
    QMSG a{}, b{};
    WinPeekMsg(hab, &a, NULLHANDLE, 0, 0, PM_REMOVE);
    WinPeekMsg(hab, &b, NULLHANDLE, 0, 0, PM_REMOVE);
    EXPECT_LE(a.time, b.time);
}

TEST_F(CoreTest, MessagePointIsThePointerWhenPosted) {
    pmx::setNullPointerPos(POINTL{12, 34});
    WinPostMsg(NULLHANDLE, WM_USER, 0, 0);
    // Moves the pointer between posting and fetching. The message still has to carry 12, 34, so
    // the position is taken at the post and not at the peek.
    pmx::setNullPointerPos(POINTL{0, 0});
    QMSG q{};
    WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_REMOVE);
    EXPECT_EQ(q.ptl.x, 12);
    EXPECT_EQ(q.ptl.y, 34);
}

TEST_F(CoreTest, GetMsgWaitsForTheNextTimer) {
    const HWND h = create(HWND_DESKTOP, 1);
    // Nothing else is queued, so WinGetMsg has to wait the 5 milliseconds out and then make the
    // WM_TIMER itself; mp1 carries the timer's id, 3.
    WinStartTimer(hab, h, 3, 5);
    QMSG q{};
    ASSERT_TRUE(WinGetMsg(hab, &q, NULLHANDLE, 0, 0));
    EXPECT_EQ(q.msg, WM_TIMER);
    EXPECT_EQ(q.mp1, MPFROMSHORT(3));
}

TEST_F(CoreTest, DefaultProcessingPassesCharToTheOwner) {
    const HWND owner = create(HWND_DESKTOP, 1);
    const HWND h = create(HWND_DESKTOP, 2, 0, 0, 0, owner);
    // No answer is given for h, so its WM_CHAR goes on to default processing, which sends it to
    // the owner with the same parameters. The owner's TRUE becomes the result of the original
    // send.
    reply([owner](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_CHAR || hwnd != owner) return std::nullopt;
        return MRFROMLONG(TRUE);
    });
    log.clear();
    EXPECT_EQ(WinSendMsg(h, WM_CHAR, mp(KC_CHAR), mp('a')), MRFROMLONG(TRUE));
    expectLog(
        {{h, WM_CHAR, sent, mp(KC_CHAR), mp('a')}, {owner, WM_CHAR, sent, mp(KC_CHAR), mp('a')}});
    EXPECT_EQ(WinSetOwner(owner, h), FALSE) << "an owner loop would pass WM_CHAR round for ever";
}

// WM_COMMAND, button and unknown messages alike get a null result, and the count at the end shows
// that none of them made default processing post anything.
TEST_F(CoreTest, DefaultProcessingAnswersZeroOtherwise) {
    const HWND h = create(HWND_DESKTOP, 1);
    for (ULONG msg : {WM_CREATE, WM_DESTROY, WM_COMMAND, WM_BUTTON2CLICK, WM_USER, 0x8023u})
        EXPECT_EQ(WinDefWindowProc(h, msg, mp(1), mp(1)), nullptr) << msg;
    EXPECT_EQ(pmx::handleCounts().queuedMessages, 0u);
}

TEST_F(CoreTest, SubclassingSwapsTheProcedure) {
    const HWND h = create(HWND_DESKTOP, 1);
    // A lambda without captures converts to a plain procedure pointer. WinSubclassWindow returns
    // the procedure it replaces, which is how the last line can check that the swap back took
    // place.
    PFNWP quiet = [](HWND, ULONG, MPARAM, MPARAM) -> MRESULT { return MRFROMLONG(9); };
    EXPECT_EQ(WinSubclassWindow(h, quiet), &recProc);
    log.clear();
    EXPECT_EQ(WinSendMsg(h, WM_USER, 0, 0), MRFROMLONG(9));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(WinSubclassWindow(h, recProc), quiet);
}

// Draining covers more than posted messages: the pending WM_PAINT is made and dispatched as well,
// after them.
TEST_F(CoreTest, DrainQueueDispatchesEverythingWaiting) {
    const HWND h = create(HWND_DESKTOP, 1, WS_VISIBLE, 4, 4);
    WinPostMsg(h, WM_USER, 0, 0);
    log.clear();
    pmx::drainQueue(hab);
    expectLog({{h, WM_USER, posted, 0, 0}, {h, WM_PAINT, posted, 0, 0}});
    EXPECT_EQ(pmx::handleCounts().queuedMessages, 0u);
}

} // namespace
