// Invalid regions, WinBeginPaint/WinGetPS and their release.
#include "core_fixture.h"
#include "null_driver_hooks.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_surface.h"
#include "support/pm_equality.h"
#include "support/pm_printers.h"

namespace {

TEST_F(CoreTest, BeginPaintReturnsTheUnionAndValidates) {
    // A window created visible starts out wholly invalid, so the first WinBeginPaint reports all
    // 100 by 50 of it.
    const HWND h = create(HWND_DESKTOP, 1, WS_VISIBLE, 100, 50);
    RECTL r{};
    HPS hps = WinBeginPaint(h, NULLHANDLE, &r);
    ASSERT_NE(hps, NULLHANDLE);
    EXPECT_EQ(r, (RECTL{0, 0, 100, 50}));
    EXPECT_TRUE(WinEndPaint(hps));
    // Three separate rectangles come back as one bounding box. The third is first cut to the
    // window, giving {90, 40, 100, 50}; joined with {10, 10, 20, 20} and {30, 5, 40, 15}, that
    // makes {10, 5, 100, 50}.
    RECTL a{10, 10, 20, 20}, b{30, 5, 40, 15}, outside{90, 40, 200, 200};
    WinInvalidateRect(h, &a, FALSE);
    WinInvalidateRect(h, &b, FALSE);
    WinInvalidateRect(h, &outside, FALSE);
    hps = WinBeginPaint(h, NULLHANDLE, &r);
    EXPECT_EQ(r, (RECTL{10, 5, 100, 50}));
    WinEndPaint(hps);
    hps = WinBeginPaint(h, NULLHANDLE, &r);
    EXPECT_EQ(r, (RECTL{0, 0, 0, 0})) << "nothing left to paint";
    WinEndPaint(hps);
    EXPECT_EQ(pmx::handleCounts().presentationSpaces, 0u);
    // The handle is already gone here, so the second release has to fail with an error and not
    // free anything again.
    EXPECT_EQ(WinEndPaint(hps), FALSE) << "released twice";
    EXPECT_EQ(WinGetLastError(hab), PMERR_INVALID_HPS);
    EXPECT_EQ(WinReleasePS(0x40ff0001), FALSE);
}

// Invalidating a hidden window succeeds but leaves nothing to paint, so the pump dispatches no
// message. Showing the window is what makes it invalid and brings the single WM_PAINT.
TEST_F(CoreTest, InvisibleWindowsStayValid) {
    const HWND h = create(HWND_DESKTOP, 1, 0, 10, 10);
    EXPECT_TRUE(WinInvalidateRect(h, nullptr, FALSE));
    log.clear();
    EXPECT_EQ(pump(), 0);
    WinShowWindow(h, TRUE);
    log.clear();
    pump();
    expectLog({{h, WM_PAINT, posted, 0, 0}});
}

// The paints are logged as sent, not posted: WinUpdateWindow calls the procedures before it
// returns, with no message loop. The second call sends nothing because the first paint left both
// windows valid.
TEST_F(CoreTest, UpdateWindowPaintsNowParentThenChild) {
    const HWND p = create(HWND_DESKTOP, 1, WS_VISIBLE, 10, 10);
    const HWND c = create(p, 2, WS_VISIBLE, 5, 5);
    log.clear();
    EXPECT_TRUE(WinUpdateWindow(p));
    expectLog({{p, WM_PAINT, sent, 0, 0}, {c, WM_PAINT, sent, 0, 0}});
    log.clear();
    EXPECT_TRUE(WinUpdateWindow(p));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(CoreTest, InvalidateWithChildrenReachesOnlyOverlappingChildren) {
    const HWND p = create(HWND_DESKTOP, 1, WS_VISIBLE, 100, 100);
    const HWND near =
        WinCreateWindow(p, kRecClass, "", WS_VISIBLE, 0, 0, 10, 10, 0, HWND_TOP, 2, 0, 0);
    const HWND far =
        WinCreateWindow(p, kRecClass, "", WS_VISIBLE, 80, 80, 10, 10, 0, HWND_TOP, 3, 0, 0);
    // Uses up the paints that creation caused, so that the log below holds only what the
    // WinInvalidateRect call brings about.
    pump();
    // The rectangle covers 5 to 20 on both axes. The near child spans 0 to 10 and overlaps it; the
    // far one starts at 80 and must get no WM_PAINT, even though TRUE asks for children to be
    // included.
    RECTL r{5, 5, 20, 20};
    WinInvalidateRect(p, &r, TRUE);
    log.clear();
    pump();
    expectLog({{p, WM_PAINT, posted, 0, 0}, {near, WM_PAINT, posted, 0, 0}});
    (void)far;
}

TEST_F(CoreTest, SizeRedrawClassInvalidatesEverythingOthersOnlyTheGrowth) {
    ASSERT_TRUE(WinRegisterClass(hab, "Redraw", recProc, CS_SIZEREDRAW, 0));
    const HWND redraw =
        WinCreateWindow(HWND_DESKTOP, "Redraw", "", WS_VISIBLE, 0, 0, 10, 10, 0, HWND_TOP, 1, 0, 0);
    const HWND plain = create(HWND_DESKTOP, 2, WS_VISIBLE, 10, 10);
    pump();
    RECTL r{};
    for (HWND h : {redraw, plain})
        WinSetWindowPos(h, 0, 0, 0, 20, 10, SWP_SIZE);
    // Beginning and ending a paint validates the window as well as reading its invalid box, so the
    // shrinking step below starts from a clean state.
    WinEndPaint(WinBeginPaint(redraw, NULLHANDLE, &r));
    EXPECT_EQ(r, (RECTL{0, 0, 20, 10}));
    WinEndPaint(WinBeginPaint(plain, NULLHANDLE, &r));
    // Growing from 10 to 20 wide exposes only the strip from x 10 to 20, and that is all a class
    // without CS_SIZEREDRAW has to repaint. Shrinking to 5 by 5 exposes nothing, hence the empty
    // rectangle further down.
    EXPECT_EQ(r, (RECTL{10, 0, 20, 10}));
    for (HWND h : {redraw, plain})
        WinSetWindowPos(h, 0, 0, 0, 5, 5, SWP_SIZE);
    WinEndPaint(WinBeginPaint(redraw, NULLHANDLE, &r));
    EXPECT_EQ(r, (RECTL{0, 0, 5, 5}));
    WinEndPaint(WinBeginPaint(plain, NULLHANDLE, &r));
    EXPECT_EQ(r, (RECTL{0, 0, 0, 0}));
}

TEST_F(CoreTest, ReleasingAPaintedPSFlushesWhatItDrew) {
    const HWND h = create(HWND_DESKTOP, 1, WS_VISIBLE, 40, 30);
    ASSERT_TRUE(pmx::setWindowSurface(h, pmx::SurfaceKind::Recording));
    const HPS hps = WinGetPS(h);
    ASSERT_NE(hps, NULLHANDLE);
    RECTL r{1, 2, 3, 4};
    ASSERT_TRUE(WinFillRect(hps, &r, CLR_RED));
    // Cleared after the fill and before the release, so the one flush counted below can only come
    // from WinReleasePS.
    pmx::clearNullDriverFlushes();
    ASSERT_TRUE(WinReleasePS(hps));
    const auto flushes = pmx::nullDriverFlushes();
    ASSERT_EQ(flushes.size(), 1u);
    EXPECT_EQ(flushes[0].hwnd, h);
    EXPECT_EQ(flushes[0].rect, r);
    const auto fills = pmx::windowRecording(h);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].kind, pmx::RecordedFill::Kind::Rect);
    EXPECT_EQ(fills[0].colorIndex, CLR_RED);
    EXPECT_EQ(fills[0].rect, r);
    EXPECT_TRUE(pmx::clearWindowRecording(h));
    EXPECT_TRUE(pmx::windowRecording(h).empty());
    const HPS unused = WinGetPS(h);
    pmx::clearNullDriverFlushes();
    WinReleasePS(unused);
    EXPECT_TRUE(pmx::nullDriverFlushes().empty()) << "nothing drawn, nothing flushed";
}

// A clock's colon and its seconds change at one tick: the minutes between
// them are not sent again.
TEST_F(CoreTest, PartsDrawnFarApartAreFlushedAsSeparateBoxes) {
    const HWND h = create(HWND_DESKTOP, 1, WS_VISIBLE, 100, 30);
    const HPS hps = WinGetPS(h);
    // The last two rectangles share the edge at x 95, so they merge into {80, 5, 98, 25}; the
    // smaller one's y range of 10 to 12 already lies within 5 to 25. The colon ends at 24, far
    // from 80, and keeps its own box.
    RECTL colon{20, 5, 24, 25}, seconds{80, 5, 95, 25}, touching{95, 10, 98, 12};
    for (RECTL* r : {&colon, &seconds, &touching})
        ASSERT_TRUE(WinFillRect(hps, r, CLR_RED));
    pmx::clearNullDriverFlushes();
    ASSERT_TRUE(WinReleasePS(hps));
    const auto flushes = pmx::nullDriverFlushes();
    ASSERT_EQ(flushes.size(), 2u);
    EXPECT_EQ(flushes[0].rect, colon);
    EXPECT_EQ(flushes[1].rect, (RECTL{80, 5, 98, 25}));
}

// A presentation space outlives its window as a handle only: drawing fails and nothing is flushed,
// but the release still returns TRUE and must bring the count back to zero.
TEST_F(CoreTest, PSOfADestroyedWindowIsHarmless) {
    const HWND h = create(HWND_DESKTOP, 1, WS_VISIBLE, 40, 30);
    const HPS hps = WinGetPS(h);
    WinDestroyWindow(h);
    RECTL r{0, 0, 1, 1};
    EXPECT_EQ(WinFillRect(hps, &r, CLR_RED), FALSE);
    pmx::clearNullDriverFlushes();
    EXPECT_TRUE(WinReleasePS(hps));
    EXPECT_TRUE(pmx::nullDriverFlushes().empty());
    EXPECT_EQ(pmx::handleCounts().presentationSpaces, 0u);
}

TEST_F(CoreTest, CallersPresentationSpaceIsNotTakenByBeginPaint) {
    const HWND h = create(HWND_DESKTOP, 1, WS_VISIBLE, 4, 4);
    const HPS other = WinGetPS(h);
    // The refused call leaves the caller's space open, so the caller still has to release it, and
    // that release succeeds.
    EXPECT_EQ(WinBeginPaint(h, other, nullptr), NULLHANDLE);
    EXPECT_TRUE(WinReleasePS(other));
}

TEST_F(CoreTest, TerminateReleasesPSsLeftOpen) {
    const HWND h = create(HWND_DESKTOP, 1, WS_VISIBLE, 4, 4);
    WinGetPS(h);
    WinGetPS(h);
    EXPECT_EQ(pmx::handleCounts().presentationSpaces, 2u);
    WinTerminate(hab);
    EXPECT_EQ(pmx::handleCounts().presentationSpaces, 0u);
    // The old anchor block ended with WinTerminate, so the fixture's member is given a new one.
    hab = WinInitialize(0);
}

} // namespace
