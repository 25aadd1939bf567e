// Tree, geometry, visibility, enabled state, focus and capture.
#include "core_fixture.h"
#include "null_driver_hooks.h"

namespace {

// New windows go on top of their siblings unless told otherwise, so the order starts as b, a, c
// from the top. It becomes c, b, a when c is raised, and b, a, c again when c is put behind a.
TEST_F(CoreTest, TreeQueriesFollowZOrder) {
    const HWND p = create(HWND_DESKTOP, 1);
    const HWND a = create(p, 2);
    const HWND b = create(p, 3); // on top of a
    // Parent and owner are both p here, whereas a has a parent and no owner; the two links are
    // queried separately below.
    const HWND c = WinCreateWindow(p, kRecClass, "", 0, 0, 0, 0, 0, p, HWND_BOTTOM, 4, 0, 0);
    EXPECT_EQ(WinQueryWindow(p, QW_TOP), b);
    EXPECT_EQ(WinQueryWindow(p, QW_BOTTOM), c);
    EXPECT_EQ(WinQueryWindow(b, QW_NEXT), a);
    EXPECT_EQ(WinQueryWindow(a, QW_NEXT), c);
    EXPECT_EQ(WinQueryWindow(c, QW_NEXT), NULLHANDLE);
    EXPECT_EQ(WinQueryWindow(a, QW_PREV), b);
    EXPECT_EQ(WinQueryWindow(b, QW_PREV), NULLHANDLE);
    EXPECT_EQ(WinQueryWindow(a, QW_PARENT), p);
    EXPECT_EQ(WinQueryWindow(p, QW_PARENT), HWND_DESKTOP);
    EXPECT_EQ(WinQueryWindow(c, QW_OWNER), p);
    EXPECT_EQ(WinQueryWindow(a, QW_OWNER), NULLHANDLE);
    // 99 is no relation code, so NULLHANDLE here means a failure, unlike the NULLHANDLE at the
    // ends of the sibling list. The last error tells the two apart.
    EXPECT_EQ(WinQueryWindow(a, 99), NULLHANDLE);
    EXPECT_EQ(WinGetLastError(hab), PMERR_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(WinWindowFromID(p, 4), c);
    EXPECT_EQ(WinWindowFromID(p, 5), NULLHANDLE);
    EXPECT_EQ(WinWindowFromID(HWND_DESKTOP, 1), p);
    // With SWP_ZORDER alone the zero position and size are ignored.
    ASSERT_TRUE(WinSetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER));
    EXPECT_EQ(WinQueryWindow(p, QW_TOP), c);
    ASSERT_TRUE(WinSetWindowPos(c, a, 0, 0, 0, 0, SWP_ZORDER));
    EXPECT_EQ(WinQueryWindow(a, QW_NEXT), c);
}

TEST_F(CoreTest, ParentAndOwnerChange) {
    const HWND p1 = create(HWND_DESKTOP, 1);
    const HWND p2 = create(HWND_DESKTOP, 2);
    const HWND c = create(p1, 3);
    EXPECT_EQ(WinSetParent(c, p2, FALSE), TRUE);
    EXPECT_EQ(WinQueryWindow(c, QW_PARENT), p2);
    // The id lookup searches a window's children, so the old parent no longer finds c once it has
    // moved.
    EXPECT_EQ(WinWindowFromID(p1, 3), NULLHANDLE);
    // At this point c is a child of p2, so the move would close the tree into a loop.
    EXPECT_EQ(WinSetParent(p2, c, FALSE), FALSE) << "a window cannot move below itself";
    EXPECT_EQ(WinSetParent(c, c, FALSE), FALSE);
    // Moving below HWND_OBJECT is an ordinary change of parent and turns c into an object window.
    EXPECT_EQ(WinSetParent(c, HWND_OBJECT, FALSE), TRUE);
    EXPECT_EQ(WinQueryWindow(c, QW_PARENT), HWND_OBJECT);
    EXPECT_EQ(WinSetOwner(c, p1), TRUE);
    EXPECT_EQ(WinQueryWindow(c, QW_OWNER), p1);
    EXPECT_EQ(WinSetOwner(c, NULLHANDLE), TRUE);
    EXPECT_EQ(WinQueryWindow(c, QW_OWNER), NULLHANDLE);
    EXPECT_EQ(WinSetOwner(c, c), FALSE);
}

TEST_F(CoreTest, RectAndPosAreInTheParentsCoordinates) {
    const HWND p = create(HWND_DESKTOP, 1, WS_VISIBLE, 100, 50);
    const HWND c =
        WinCreateWindow(p, kRecClass, "", WS_VISIBLE, 10, 20, 30, 40, 0, HWND_TOP, 2, 0, 0);
    // The rectangle is in the window's own coordinates and so starts at 0,0; the place in the
    // parent, 10,20, shows up in the SWP alone.
    RECTL r{};
    ASSERT_TRUE(WinQueryWindowRect(c, &r));
    EXPECT_EQ(r.xLeft, 0);
    EXPECT_EQ(r.yBottom, 0);
    EXPECT_EQ(r.xRight, 30);
    EXPECT_EQ(r.yTop, 40);
    ASSERT_TRUE(WinQueryWindowRect(HWND_DESKTOP, &r));
    EXPECT_EQ(r.xRight, 1024);
    EXPECT_EQ(r.yTop, 768);
    SWP swp{};
    ASSERT_TRUE(WinQueryWindowPos(c, &swp));
    EXPECT_EQ(swp.x, 10);
    EXPECT_EQ(swp.y, 20);
    EXPECT_EQ(swp.cx, 30);
    EXPECT_EQ(swp.cy, 40);
    EXPECT_EQ(swp.hwnd, c);
    // With no sibling above it, c reports HWND_TOP rather than a window handle.
    EXPECT_EQ(swp.hwndInsertBehind, HWND_TOP);
    EXPECT_EQ(swp.fl, SWP_SHOW);
    EXPECT_EQ(WinQueryWindowRect(c, nullptr), FALSE);
}

TEST_F(CoreTest, SetWindowPosSendsSizeAndShowInOrder) {
    const HWND h = create(HWND_DESKTOP, 1, 0, 10, 10);
    log.clear();
    ASSERT_TRUE(WinSetWindowPos(h, 0, 5, 6, 20, 30, SWP_MOVE | SWP_SIZE | SWP_SHOW));
    // WM_SIZE carries the old size in mp1 and the new one in mp2, and comes before WM_SHOW. The
    // move itself leaves no message; the new position is read back instead.
    expectLog({{h, WM_SIZE, sent, MPFROM2SHORT(10, 10), MPFROM2SHORT(20, 30)},
               {h, WM_SHOW, sent, mp(TRUE), 0}});
    SWP swp{};
    WinQueryWindowPos(h, &swp);
    EXPECT_EQ(swp.x, 5);
    EXPECT_EQ(swp.y, 6);
    log.clear();
    // Flags ask for a change but do not force one: repeating the same place, size and visibility
    // succeeds silently.
    ASSERT_TRUE(WinSetWindowPos(h, 0, 5, 6, 20, 30, SWP_MOVE | SWP_SIZE | SWP_SHOW));
    EXPECT_TRUE(log.entries().empty()) << "nothing changed, nothing sent:\n" << log.trace();
    // Show and hide contradict each other, so the whole call is refused.
    EXPECT_EQ(WinSetWindowPos(h, 0, 0, 0, 0, 0, SWP_SHOW | SWP_HIDE), FALSE);
    EXPECT_EQ(WinGetLastError(hab), PMERR_INVALID_FLAG);
}

// A class that asks for it hears of every new place last; others never do.
TEST_F(CoreTest, SetWindowPosSendsMoveToAMoveNotifyClassOnly) {
    ASSERT_TRUE(WinRegisterClass(hab, "RecMove", recProc, CS_MOVENOTIFY, kRecWords));
    const HWND m = WinCreateWindow(HWND_DESKTOP, "RecMove", "", 0, 0, 0, 10, 10, NULLHANDLE,
                                   HWND_TOP, 1, nullptr, nullptr);
    const HWND plain = create(HWND_DESKTOP, 2, 0, 10, 10);
    log.clear();
    ASSERT_TRUE(WinSetWindowPos(m, 0, 5, 6, 20, 30, SWP_MOVE | SWP_SIZE));
    ASSERT_TRUE(WinSetWindowPos(m, 0, 5, 6, 0, 0, SWP_MOVE));   // the same place
    ASSERT_TRUE(WinSetWindowPos(m, 0, 9, 9, 25, 30, SWP_SIZE)); // no SWP_MOVE
    ASSERT_TRUE(WinSetWindowPos(m, 0, 5, 7, 0, 0, SWP_MOVE));
    ASSERT_TRUE(WinSetWindowPos(plain, 0, 5, 7, 0, 0, SWP_MOVE));
    // The four calls on m give two messages, none, one and one. The third call's 9,9 is ignored
    // without SWP_MOVE, which is why the fourth still counts as a move from 5,6 to 5,7. WM_MOVE
    // carries no coordinates; a receiver has to query them.
    expectLog({{m, WM_SIZE, sent, MPFROM2SHORT(10, 10), MPFROM2SHORT(20, 30)},
               {m, WM_MOVE, sent, 0, 0},
               {m, WM_SIZE, sent, MPFROM2SHORT(20, 30), MPFROM2SHORT(25, 30)},
               {m, WM_MOVE, sent, 0, 0}});
}

TEST_F(CoreTest, VisibilityNeedsEveryAncestor) {
    const HWND p = create(HWND_DESKTOP, 1, 0, 10, 10);
    // c has WS_VISIBLE from the start, so what WinIsWindowVisible answers for it depends on p
    // alone.
    const HWND c = create(p, 2, WS_VISIBLE, 5, 5);
    const HWND o = create(HWND_OBJECT, 3, WS_VISIBLE, 5, 5);
    EXPECT_FALSE(WinIsWindowVisible(c));
    EXPECT_FALSE(WinIsWindowVisible(o)) << "object windows are never shown";
    log.clear();
    EXPECT_TRUE(WinShowWindow(p, TRUE));
    // The child becomes visible along with its parent but gets no WM_SHOW, since its own style did
    // not change.
    expectLog({{p, WM_SHOW, sent, mp(TRUE), 0}});
    EXPECT_TRUE(WinIsWindowVisible(c));
    EXPECT_TRUE(WinShowWindow(p, FALSE));
    EXPECT_FALSE(WinIsWindowVisible(c));
    EXPECT_TRUE(WinIsWindowVisible(HWND_DESKTOP));
}

TEST_F(CoreTest, EnableSendsEnableOnlyOnChange) {
    const HWND h = create(HWND_DESKTOP, 1);
    log.clear();
    EXPECT_TRUE(WinEnableWindow(h, FALSE));
    EXPECT_FALSE(WinIsWindowEnabled(h));
    // Disabling twice still returns success, but adds no second WM_ENABLE to the log.
    EXPECT_TRUE(WinEnableWindow(h, FALSE));
    EXPECT_TRUE(WinEnableWindow(h, TRUE));
    EXPECT_TRUE(WinIsWindowEnabled(h));
    expectLog({{h, WM_ENABLE, sent, mp(FALSE), 0}, {h, WM_ENABLE, sent, mp(TRUE), 0}});
}

// Points go up to the desktop by adding origins and down again by subtracting them. c's origin is
// 100 + 10, 200 + 20 = 110,220 on the desktop, so 115,225 maps to 5,5 in c, and c's 0,0 maps to
// 110 - 300, 220 - 0 = -190,220 in other.
TEST_F(CoreTest, MapWindowPointsGoesThroughTheTree) {
    const HWND p =
        WinCreateWindow(HWND_DESKTOP, kRecClass, "", 0, 100, 200, 50, 50, 0, HWND_TOP, 1, 0, 0);
    const HWND c = WinCreateWindow(p, kRecClass, "", 0, 10, 20, 5, 5, 0, HWND_TOP, 2, 0, 0);
    const HWND other =
        WinCreateWindow(HWND_DESKTOP, kRecClass, "", 0, 300, 0, 5, 5, 0, HWND_TOP, 3, 0, 0);
    struct Case {
        HWND from, to;
        POINTL in, out;
    } cases[] = {
        {HWND_DESKTOP, c, {115, 225}, {5, 5}},
        {c, HWND_DESKTOP, {0, 0}, {110, 220}},
        {c, p, {1, 1}, {11, 21}},
        {c, other, {0, 0}, {-190, 220}},
        {p, p, {7, 7}, {7, 7}},
    };
    for (const Case& k : cases) {
        // Two equal points go in and the second is checked, which shows that the count is followed
        // past the first element.
        POINTL pts[2] = {k.in, k.in};
        ASSERT_TRUE(WinMapWindowPoints(k.from, k.to, pts, 2));
        EXPECT_EQ(pts[1].x, k.out.x);
        EXPECT_EQ(pts[1].y, k.out.y);
    }
    POINTL pt{};
    // A negative count and a null array are refused instead of being treated as nothing to do.
    EXPECT_FALSE(WinMapWindowPoints(c, p, &pt, -1));
    EXPECT_FALSE(WinMapWindowPoints(c, p, nullptr, 1));
}

// Windows may be placed anywhere in 32 bits; their sums are not wrapped round
// but held at the nearest end of the range.
TEST_F(CoreTest, FarOutWindowsMapToTheEndsOfTheRange) {
    // kMin is written as -kMax - 1 because its positive counterpart does not fit in a LONG. kFar
    // fits by itself, but twice kFar does not, so a child at kFar inside a parent at kFar already
    // lies beyond the range.
    constexpr LONG kMax = 0x7fffffff, kMin = -kMax - 1, kFar = 0x7fff0000;
    const HWND p =
        WinCreateWindow(HWND_DESKTOP, kRecClass, "", 0, kFar, -kFar, 5, 5, 0, HWND_TOP, 1, 0, 0);
    const HWND c = WinCreateWindow(p, kRecClass, "", 0, kFar, -kFar, 5, 5, 0, HWND_TOP, 2, 0, 0);
    const HWND low =
        WinCreateWindow(HWND_DESKTOP, kRecClass, "", 0, kMin, kMax, 5, 5, 0, HWND_TOP, 3, 0, 0);
    const HWND high =
        WinCreateWindow(HWND_DESKTOP, kRecClass, "", 0, kMax, kMin, 5, 5, 0, HWND_TOP, 4, 0, 0);
    // The order of holding matters. c's x origin is 2 * kFar, held at kMax, and adding -1 then
    // gives kMax - 1; holding just the final sum would give kMax. In the last case source and
    // target are the same window, so the point must come back unchanged: adding kMax to kMax,
    // holding, and subtracting kMax again would give 0.
    struct Case {
        HWND from, to;
        POINTL in, out;
    } cases[] = {
        {c, HWND_DESKTOP, {0, 0}, {kMax, kMin}},          // the origin itself is out of range
        {c, HWND_DESKTOP, {-1, 1}, {kMax - 1, kMin + 1}}, // then the point is added
        {p, HWND_DESKTOP, {kFar, -kFar}, {kMax, kMin}},
        {HWND_DESKTOP, p, {-kFar, kFar}, {kMin, kMax}},
        {low, high, {5, 5}, {kMin, kMax}},
        {high, low, {5, 5}, {kMax, kMin}},
        {high, high, {kMax, kMin}, {kMax, kMin}},
    };
    for (const Case& k : cases) {
        POINTL pt = k.in;
        ASSERT_TRUE(WinMapWindowPoints(k.from, k.to, &pt, 1));
        EXPECT_EQ(pt.x, k.out.x) << k.from << " to " << k.to << " of " << k.in.x;
        EXPECT_EQ(pt.y, k.out.y) << k.from << " to " << k.to << " of " << k.in.y;
    }
}

TEST_F(CoreTest, PointerAndSystemValuesComeFromTheDriver) {
    pmx::setNullPointerPos(POINTL{300, 400});
    POINTL pt{};
    ASSERT_TRUE(WinQueryPointerPos(HWND_DESKTOP, &pt));
    EXPECT_EQ(pt.x, 300);
    EXPECT_EQ(pt.y, 400);
    // The position is set by a free function and not by the fixture, so it is put back by hand to
    // keep it from carrying over.
    pmx::setNullPointerPos(POINTL{0, 0});
    EXPECT_FALSE(WinQueryPointerPos(kForgedHwnd, &pt));
    EXPECT_FALSE(WinQueryPointerPos(HWND_DESKTOP, nullptr));
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1024);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 768);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXBORDER), 1);
    // 0 could also be a real value, so an unknown index is recognised by the last error.
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, 9999), 0);
    EXPECT_EQ(WinGetLastError(hab), PMERR_PARAMETER_OUT_OF_RANGE);
}

TEST_F(CoreTest, FocusMovesWithSetFocusMessages) {
    const HWND top = create(HWND_DESKTOP, 1);
    const HWND a = create(top, 2);
    const HWND b = create(top, 3);
    log.clear();
    EXPECT_TRUE(WinSetFocus(HWND_DESKTOP, a));
    EXPECT_TRUE(WinSetFocus(HWND_DESKTOP, b));
    EXPECT_TRUE(WinSetFocus(HWND_DESKTOP, b));
    EXPECT_TRUE(WinSetFocus(HWND_DESKTOP, NULLHANDLE));
    // The loser is told before the winner. mp1 names the other window in the exchange, NULLHANDLE
    // if there is none, and mp2 is TRUE for the window gaining the focus. Setting the focus to b a
    // second time adds nothing.
    expectLog({{a, WM_SETFOCUS, sent, MPFROMHWND(NULLHANDLE), mp(TRUE)},
               {a, WM_SETFOCUS, sent, MPFROMHWND(b), mp(FALSE)},
               {b, WM_SETFOCUS, sent, MPFROMHWND(a), mp(TRUE)},
               {b, WM_SETFOCUS, sent, MPFROMHWND(NULLHANDLE), mp(FALSE)}});
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), NULLHANDLE);
    // Taking the focus away from every window does not deactivate: the top-level window above a
    // and b stays active.
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), top);
}

TEST_F(CoreTest, CaptureAndActiveWindow) {
    const HWND top = create(HWND_DESKTOP, 1);
    const HWND child = create(top, 2);
    EXPECT_TRUE(WinSetCapture(HWND_DESKTOP, child));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), child);
    EXPECT_TRUE(WinSetCapture(HWND_DESKTOP, NULLHANDLE));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    // The child is accepted as an argument, but its top-level ancestor is the window that becomes
    // active.
    EXPECT_TRUE(WinSetActiveWindow(HWND_DESKTOP, child));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), top) << "activation is for top-level windows";
    // A handle that is not the desktop gives NULLHANDLE, the same answer as when no window has the
    // focus.
    EXPECT_EQ(WinQueryFocus(kForgedHwnd), NULLHANDLE);
}

} // namespace
