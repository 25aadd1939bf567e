/*
 * Gives a test a window, a presentation space and a module with known state, and can later confirm
 * that none of it changed. SetUp builds them in that order on top of the base session, and
 * TearDown releases them before that session ends.
 */
#include "live_handles.h"
#include "pm/pmx_surface.h"

void LiveHandlesTest::SetUp() {
    CoreTest::SetUp();
    live.hwnd = create(HWND_DESKTOP, 77, 0, 8, 8);
    ASSERT_NE(live.hwnd, NULLHANDLE);
    ASSERT_TRUE(pmx::setWindowSurface(live.hwnd, pmx::SurfaceKind::Recording));
    live.hps = WinGetPS(live.hwnd);
    ASSERT_NE(live.hps, NULLHANDLE);
    POINTL at{3, 4};
    ASSERT_TRUE(GpiSetColor(live.hps, CLR_RED));
    ASSERT_TRUE(GpiMove(live.hps, &at));
    char reason[128] = "";
    ASSERT_EQ(DosLoadModule(reason, sizeof reason, TESTMOD_PATH, &live.hmod), NO_ERROR) << reason;
    // Reading the last error resets it, so tests start without one left over from the setup.
    WinGetLastError(hab);
    log.clear();
}

void LiveHandlesTest::TearDown() {
    // TearDown also runs after a failed ASSERT in SetUp, so either handle may still be null.
    if (live.hps) WinReleasePS(live.hps);
    if (live.hmod) DosFreeModule(live.hmod);
    CoreTest::TearDown();
}

void LiveHandlesTest::expectLiveHandlesUntouched() {
    EXPECT_TRUE(WinIsWindow(hab, live.hwnd)) << "the anchor block and the window live on";
    EXPECT_EQ(GpiQueryColor(live.hps), CLR_RED);
    POINTL at{};
    EXPECT_TRUE(GpiQueryCurrentPosition(live.hps, &at));
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.y, 4);
    EXPECT_TRUE(pmx::windowRecording(live.hwnd).empty()) << "nothing was drawn";
    PFN pfn = nullptr;
    EXPECT_EQ(DosQueryProcAddr(live.hmod, 0, "TESTMOD_ENTRY", &pfn), NO_ERROR);
    EXPECT_NE(pfn, nullptr);
}
