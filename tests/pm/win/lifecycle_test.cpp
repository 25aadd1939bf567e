// Creation and destruction: what is sent, in which order, and what is left.
#include "core_fixture.h"
#include "pm/pmx_handle_counts.h"
#include "win/window.h"

#include <pthread.h>

namespace {

TEST_F(CoreTest, CreateSendsCreateThenSizeAndPassesTheCreationRecord) {
    int ctl = 5;
    CREATESTRUCT seen{};
    reply([&](HWND, ULONG msg, MPARAM, MPARAM mp2) -> std::optional<MRESULT> {
        // The record is copied while WM_CREATE is being handled, because the checks run after
        // WinCreateWindow has returned. Only the struct is copied: pszText and pszClass are still
        // the pointers it held.
        if (msg == WM_CREATE) seen = *static_cast<CREATESTRUCT*>(mp2);
        return std::nullopt;
    });
    const HWND owner = create(HWND_DESKTOP, 1);
    // Drops the owner's own WM_CREATE, so the log holds only the messages of the window under
    // test.
    log.clear();
    const HWND h = WinCreateWindow(HWND_DESKTOP, kRecClass, "title", WS_VISIBLE, 3, 4, 30, 40,
                                   owner, HWND_TOP, 77, &ctl, nullptr);
    ASSERT_NE(h, NULLHANDLE);
    // mp1 of WM_CREATE is the control data pointer. mp2 points to a creation record whose address
    // the test can't know, hence anyMp2. WM_SIZE carries the old size, 0 by 0, in mp1 and the new
    // one, 30 by 40, in mp2.
    expectLog({{h, WM_CREATE, sent | anyMp2, &ctl, nullptr},
               {h, WM_SIZE, sent, MPFROM2SHORT(0, 0), MPFROM2SHORT(30, 40)}});
    EXPECT_EQ(seen.pCtlData, &ctl);
    EXPECT_EQ(seen.id, 77u);
    EXPECT_EQ(seen.hwndOwner, owner);
    EXPECT_EQ(seen.hwndParent, HWND_DESKTOP);
    EXPECT_EQ(seen.x, 3);
    EXPECT_EQ(seen.y, 4);
    EXPECT_EQ(seen.cx, 30);
    EXPECT_EQ(seen.cy, 40);
    EXPECT_EQ(seen.flStyle, WS_VISIBLE);
    EXPECT_STREQ(seen.pszText, "title");
    EXPECT_STREQ(seen.pszClass, kRecClass);
    EXPECT_EQ(WinQueryWindowUShort(h, QWS_ID), 77);
    EXPECT_EQ(WinQueryWindow(h, QW_OWNER), owner);
    EXPECT_EQ(WinQueryWindowULong(h, QWL_STYLE), WS_VISIBLE);
    EXPECT_TRUE(WinIsWindowVisible(h));
}

TEST_F(CoreTest, WindowIsNotVisibleDuringCreate) {
    // Starts as TRUE so that the test also fails if WM_CREATE never reaches the lambda.
    BOOL visibleInCreate = TRUE;
    reply([&](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_CREATE) visibleInCreate = WinIsWindowVisible(hwnd);
        return std::nullopt;
    });
    create(HWND_DESKTOP, 1, WS_VISIBLE, 5, 5);
    EXPECT_EQ(visibleInCreate, FALSE);
}

TEST_F(CoreTest, ZeroSizedWindowGetsNoSize) {
    // Without a size argument the window is 0 by 0. There is no change from the initial 0 by 0 to
    // report, so WM_CREATE stands alone in the log.
    const HWND h = create(HWND_DESKTOP, 1);
    expectLog({{h, WM_CREATE, sent | anyMp2, nullptr, nullptr}});
}

TEST_F(CoreTest, NonzeroCreateResultRefusesTheWindow) {
    reply([](HWND, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_CREATE) return std::nullopt;
        // A nonzero answer to WM_CREATE vetoes the window, while the nullopt returned for other
        // messages leaves them to the usual handling.
        return MRFROMLONG(TRUE);
    });
    const HWND parent = WinCreateWindow(HWND_DESKTOP, kRecClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1,
                                        nullptr, nullptr);
    EXPECT_EQ(parent, NULLHANDLE);
    ASSERT_EQ(log.entries().size(), 2u);
    // The caller gets only NULLHANDLE, so the handle the window had for a short time has to be
    // read from the log. The refused window still receives WM_DESTROY, which lets its procedure
    // release what it set up in WM_CREATE.
    const HWND refused = log.entries()[0].hwnd;
    expectLog(
        {{refused, WM_CREATE, sent | anyMp2, nullptr, nullptr}, {refused, WM_DESTROY, sent, 0, 0}});
    EXPECT_FALSE(WinIsWindow(hab, refused));
    EXPECT_EQ(pmx::handleCounts().windows, 0u);
}

TEST_F(CoreTest, CreateFailsForUnknownClassAndBadParentOrOwner) {
    const HWND top = create(HWND_DESKTOP, 1);
    struct Case {
        HWND parent;
        PCSZ cls;
        HWND owner;
        ERRORID error;
    } cases[] = {
        {HWND_DESKTOP, "NoSuchClass", 0, PMERR_INVALID_PARAMETER},
        {HWND_DESKTOP, WC_BUTTON, 0, PMERR_INVALID_PARAMETER}, // no control registered here
        {HWND_DESKTOP, nullptr, 0, PMERR_INVALID_PARAMETER},
        {kForgedHwnd, kRecClass, 0, PMERR_INVALID_HWND},
        {NULLHANDLE, kRecClass, 0, PMERR_INVALID_HWND},
        {HWND_DESKTOP, kRecClass, kForgedHwnd, PMERR_INVALID_HWND},
        {top, kRecClass, hmq, PMERR_INVALID_HWND},
    };
    // Removes the WM_CREATE of top. The log must then stay empty to the end, which shows that the
    // arguments are refused before any message is sent. The last case passes a live handle of the
    // wrong kind, the message queue, as owner.
    log.clear();
    for (const Case& c : cases) {
        EXPECT_EQ(WinCreateWindow(c.parent, c.cls, "", 0, 0, 0, 1, 1, c.owner, HWND_TOP, 1, 0, 0),
                  NULLHANDLE);
        EXPECT_EQ(WinGetLastError(hab), c.error);
    }
    EXPECT_TRUE(log.entries().empty()) << log.trace();
}

TEST_F(CoreTest, PredefinedClassIsReachedThroughItsPseudoPointer) {
    EXPECT_FALSE(pm::registerPredefinedClass(42, recProc, 0, 0));
    // Only known class ids are accepted, so 42 fails above. The 8 bytes of window data hold the
    // one pointer that is stored at offset 0 below. WC_SLIDER is not registered by this test, so
    // creating one fails.
    ASSERT_TRUE(pm::registerPredefinedClass(WC_STATIC_ID, recProc, 0, 8));
    const HWND h = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "s", 0, 0, 0, 0, 0, 0, HWND_TOP, 7,
                                   nullptr, nullptr);
    ASSERT_NE(h, NULLHANDLE);
    expectLog({{h, WM_CREATE, sent | anyMp2, nullptr, nullptr}});
    EXPECT_EQ(WinSetWindowPtr(h, 0, &log), TRUE);
    EXPECT_EQ(WinQueryWindowPtr(h, 0), &log);
    EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, WC_SLIDER, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 7, 0, 0),
              NULLHANDLE);
}

TEST_F(CoreTest, DestroySendsDestroyParentFirstDepthFirst) {
    const HWND p = create(HWND_DESKTOP, 1);
    const HWND a = create(p, 2); // behind b after b is created at the top
    const HWND a1 = create(a, 21);
    const HWND b = create(p, 3);
    const HWND b1 = create(b, 31);
    const HWND b2 = create(b, 32);
    log.clear();
    EXPECT_EQ(WinDestroyWindow(p), TRUE);
    // A window gets its message before its children, and siblings go from front to back. New
    // children are created on top, so b comes before a and b2 before b1, and the whole subtree of
    // b is finished before a starts.
    expectLog({{p, WM_DESTROY, sent, 0, 0},
               {b, WM_DESTROY, sent, 0, 0},
               {b2, WM_DESTROY, sent, 0, 0},
               {b1, WM_DESTROY, sent, 0, 0},
               {a, WM_DESTROY, sent, 0, 0},
               {a1, WM_DESTROY, sent, 0, 0}});
    for (HWND h : {p, a, a1, b, b1, b2})
        EXPECT_FALSE(WinIsWindow(hab, h));
    EXPECT_EQ(pmx::handleCounts().windows, 0u);
    EXPECT_EQ(WinDestroyWindow(p), FALSE) << "a second destroy finds nothing";
    EXPECT_EQ(WinGetLastError(hab), PMERR_INVALID_HWND);
}

TEST_F(CoreTest, ChildrenAreStillThereDuringTheParentsDestroy) {
    const HWND p = create(HWND_DESKTOP, 1);
    const HWND c = create(p, 2);
    HWND foundInDestroy = NULLHANDLE;
    reply([&](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        // The lookup runs while p handles its own WM_DESTROY. The child must still be found by its
        // id then, so that a parent can read its controls for the last time.
        if (msg == WM_DESTROY && hwnd == p) foundInDestroy = WinWindowFromID(p, 2);
        return std::nullopt;
    });
    WinDestroyWindow(p);
    EXPECT_EQ(foundInDestroy, c);
}

TEST_F(CoreTest, OwnedTopLevelWindowsGoFirst) {
    const HWND p = create(HWND_DESKTOP, 1);
    const HWND c = create(p, 2);
    const HWND ownedByChild = create(HWND_DESKTOP, 3, 0, 0, 0, c);
    const HWND ownedByP = create(HWND_DESKTOP, 4, 0, 0, 0, p);
    const HWND ownedChild = create(p, 5, 0, 0, 0, p); // a child, not a top-level owned window
    const HWND unrelated = create(HWND_DESKTOP, 6);
    log.clear();
    WinDestroyWindow(p);
    // Front to back among the desktop's windows: the newer one is on top.
    expectLog({{ownedByP, WM_DESTROY, sent, 0, 0},
               {ownedByChild, WM_DESTROY, sent, 0, 0},
               {p, WM_DESTROY, sent, 0, 0},
               {ownedChild, WM_DESTROY, sent, 0, 0},
               {c, WM_DESTROY, sent, 0, 0}});
    EXPECT_TRUE(WinIsWindow(hab, unrelated));
}

// A owns nothing directly, but B is owned by A's child and A by B's child:
// destroying either takes the other first, which would take the first again.
TEST_F(CoreTest, OwnersBelowEachOtherAreDestroyedOnce) {
    const HWND a = create(HWND_DESKTOP, 1);
    const HWND a1 = create(a, 11);
    const HWND b = create(HWND_DESKTOP, 2, 0, 0, 0, a1);
    const HWND b1 = create(b, 21);
    // Following the owners from a gives a, b1 and then nothing, so the call is allowed. After the
    // next line the chain is a, b1, b, a1 and still ends.
    ASSERT_EQ(WinSetOwner(a, b1), TRUE) << "not a chain of owners that comes back";
    EXPECT_EQ(WinSetOwner(b1, b), TRUE);
    const HWND c = create(HWND_DESKTOP, 3, 0, 0, 0, b1);
    EXPECT_EQ(WinSetOwner(b1, c), FALSE) << "b1 -> c -> b1 would be a cycle of owners";
    log.clear();
    EXPECT_EQ(WinDestroyWindow(a), TRUE);
    // Destroying a first turns to b, which is owned by a1. The subtree of b owns c and a: c is
    // destroyed, while a is already under way and is not started again. Then b and b1 go, and a
    // and a1 come last.
    expectLog({{c, WM_DESTROY, sent, 0, 0},
               {b, WM_DESTROY, sent, 0, 0},
               {b1, WM_DESTROY, sent, 0, 0},
               {a, WM_DESTROY, sent, 0, 0},
               {a1, WM_DESTROY, sent, 0, 0}});
    EXPECT_EQ(pmx::handleCounts().windows, 0u);
}

// A chain of owned windows is taken down from its far end, each window after
// the ones it owns, on a stack far too small for one call per link.
TEST_F(CoreTest, ALongChainOfOwnedWindowsNeedsNoDeepStack) {
    constexpr int kLinks = 3000;
    std::vector<HWND> chain{create(HWND_DESKTOP, 1)};
    // Each window is owned by the one created before it, so destroying the first must reach all
    // 3000.
    for (int i = 1; i < kLinks; ++i)
        chain.push_back(create(HWND_DESKTOP, 1, 0, 0, 0, chain.back()));
    ASSERT_EQ(pmx::handleCounts().windows, static_cast<std::size_t>(kLinks));
    log.clear();
    // Carries the argument and the result across the thread. It lives on this stack frame, which
    // is valid because the thread is joined before the test goes on.
    struct Call {
        HWND hwnd;
        BOOL result = FALSE;
    } call{chain.front()};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 256 KiB divided by 3000 links is about 87 bytes per link, too little for a nested destroy
    // call for each of them. The walk has to keep its pending windows somewhere other than the
    // call stack.
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // The layer is single-threaded: this thread waits while the other runs it.
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* arg) -> void* {
                      auto* c = static_cast<Call*>(arg);
                      c->result = WinDestroyWindow(c->hwnd);
                      return nullptr;
                  },
                  &call),
              0);
    // The result may be read only after the join, which also makes the thread's writes visible
    // here.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(call.result, TRUE);
    std::vector<pmtest::ExpectedMsg> expected;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        expected.push_back({*it, WM_DESTROY, sent, 0, 0});
    expectLog(expected);
    EXPECT_EQ(pmx::handleCounts().windows, 0u);
}

TEST_F(CoreTest, DestroyInsideDestroyIsSafe) {
    const HWND p = create(HWND_DESKTOP, 1);
    const HWND c1 = create(p, 2);
    const HWND c2 = create(p, 3);
    BOOL again = FALSE, child = FALSE;
    reply([&](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_DESTROY && hwnd == p) {
            // The nested call on p reports TRUE but sends no second WM_DESTROY. The test on hwnd
            // == p keeps the messages of the children from running this branch again.
            again = WinDestroyWindow(p);  // already under way
            child = WinDestroyWindow(c1); // destroyed at once, not twice
        }
        return std::nullopt;
    });
    log.clear();
    WinDestroyWindow(p);
    EXPECT_EQ(again, TRUE);
    EXPECT_EQ(child, TRUE);
    // c2 is in front and would normally go first. That c1 comes before it shows that the nested
    // call destroyed c1 at once, after which the outer call found only c2 left.
    expectLog(
        {{p, WM_DESTROY, sent, 0, 0}, {c1, WM_DESTROY, sent, 0, 0}, {c2, WM_DESTROY, sent, 0, 0}});
    EXPECT_EQ(pmx::handleCounts().windows, 0u);
}

TEST_F(CoreTest, DestroyingTheParentFromAChildsDestroyIsSafe) {
    const HWND g = create(HWND_DESKTOP, 1);
    const HWND p = create(g, 2);
    const HWND c = create(p, 3);
    reply([&](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        // When c is reached, p is already being destroyed and its own parent g is now destroyed
        // from inside. Only g still needs its message: p and c must not get a second one, and the
        // outer call must cope with windows that went away beneath it.
        if (msg == WM_DESTROY && hwnd == c) WinDestroyWindow(g);
        return std::nullopt;
    });
    log.clear();
    WinDestroyWindow(p);
    expectLog(
        {{p, WM_DESTROY, sent, 0, 0}, {c, WM_DESTROY, sent, 0, 0}, {g, WM_DESTROY, sent, 0, 0}});
    EXPECT_EQ(pmx::handleCounts().windows, 0u);
}

TEST_F(CoreTest, NoChildCanBeBornToADyingWindow) {
    const HWND p = create(HWND_DESKTOP, 1);
    // Starts as a value other than NULLHANDLE, so the check below passes only if the nested create
    // ran and was refused.
    HWND born = 1;
    reply([&](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_DESTROY && hwnd == p)
            born = WinCreateWindow(p, kRecClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 9, 0, 0);
        return std::nullopt;
    });
    WinDestroyWindow(p);
    EXPECT_EQ(born, NULLHANDLE);
    EXPECT_EQ(pmx::handleCounts().windows, 0u);
}

TEST_F(CoreTest, WindowDestroyedInItsOwnCreateIsNotReturned) {
    reply([](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        // The procedure doesn't veto the window, so creation would go on. It must notice that the
        // handle died during WM_CREATE, send no WM_SIZE for the 5 by 5 size and return NULLHANDLE
        // instead of a stale handle.
        if (msg == WM_CREATE) WinDestroyWindow(hwnd);
        return std::nullopt;
    });
    EXPECT_EQ(create(HWND_DESKTOP, 1, WS_VISIBLE, 5, 5), NULLHANDLE);
    EXPECT_EQ(pmx::handleCounts().windows, 0u);
}

TEST_F(CoreTest, DestroyClearsFocusCaptureTimersAndQueue) {
    const HWND h = create(HWND_DESKTOP, 1);
    const HWND other = create(HWND_DESKTOP, 2);
    WinSetFocus(HWND_DESKTOP, h);
    WinSetCapture(HWND_DESKTOP, h);
    WinStartTimer(hab, h, 1, 1000);
    WinPostMsg(h, WM_USER, 0, 0);
    WinPostMsg(other, WM_USER + 1, 0, 0);
    WinDestroyWindow(h);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), NULLHANDLE);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), NULLHANDLE);
    EXPECT_EQ(pmx::handleCounts().timers, 0u);
    // Two messages were posted. The one for h goes away with its window and the one for the other
    // window stays, as the pump below confirms.
    EXPECT_EQ(pmx::handleCounts().queuedMessages, 1u);
    log.clear();
    pump();
    expectLog({{other, WM_USER + 1, posted, 0, 0}});
}

TEST_F(CoreTest, ReregisteringAClassReplacesItForNewWindows) {
    // Static because a lambda can become a plain PFNWP only if it captures nothing.
    static int hits = 0;
    PFNWP counting = [](HWND h, ULONG m, MPARAM a, MPARAM b) -> MRESULT {
        ++hits;
        return WinDefWindowProc(h, m, a, b);
    };
    const HWND before = create(HWND_DESKTOP, 1);
    ASSERT_TRUE(WinRegisterClass(hab, kRecClass, counting, 0, 4));
    const HWND after = create(HWND_DESKTOP, 2);
    EXPECT_EQ(hits, 1) << "WM_CREATE went to the new procedure";
    log.clear();
    WinSendMsg(before, WM_USER, 0, 0);
    WinSendMsg(after, WM_USER, 0, 0);
    // The older window keeps the procedure it was created with, so only its message reaches the
    // log. The newer window's message raises hits from 1 to 2 instead.
    expectLog({{before, WM_USER, sent, 0, 0}});
    EXPECT_EQ(hits, 2);
    // A ULONG takes 4 bytes: offset 12 ends exactly at 16 and fits. With the new class's 4 bytes,
    // offset 4 would end at 8 and is refused.
    EXPECT_EQ(WinSetWindowULong(before, 12, 1), TRUE) << "old window keeps its 16 bytes";
    EXPECT_EQ(WinSetWindowULong(after, 4, 1), FALSE);
}

} // namespace
