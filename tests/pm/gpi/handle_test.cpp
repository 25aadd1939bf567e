// Presentation space handles: every entry point refuses a handle that is not
// a live PS, and a PS whose surface went away draws nothing.
#include "gpi/ps.h"
#include "path_helpers.h"
#include "pm/pm.h"
#include "pm/pmx_surface.h"

#include <gtest/gtest.h>

namespace {

// Calls every GPI entry point on `hps` and returns how many succeeded.
int succeedingCalls(HPS hps) {
    POINTL p{1, 1};
    RECTL r{0, 0, 2, 2};
    int ok = 0;
    // Each comparison adds 1 when the call succeeds, so a live PS scores 10 and a dead handle 0.
    ok += GpiSetColor(hps, CLR_RED) == TRUE;
    ok += GpiQueryColor(hps) != CLR_ERROR;
    ok += GpiQueryRGBColor(hps, 0, CLR_RED) != GPI_ALTERROR;
    ok += GpiMove(hps, &p) == TRUE;
    ok += GpiLine(hps, &p) == GPI_OK;
    ok += GpiQueryCurrentPosition(hps, &p) == TRUE;
    ok += WinFillRect(hps, &r, CLR_RED) == TRUE;
    // The path calls must keep this order, because GpiFillPath needs a path that has been begun
    // and ended. The path holds no figure, and filling it still returns GPI_OK.
    ok += GpiBeginPath(hps, 1) == TRUE;
    ok += GpiEndPath(hps) == TRUE;
    ok += GpiFillPath(hps, 1, FPATH_ALTERNATE) == GPI_OK;
    return ok;
}

// Returns a handle that was valid once, which a check of its form alone would let through.
HPS staleHandle() {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 4, 4);
    pmx::destroyMemoryPS(hps);
    return hps;
}

TEST(PSHandles, LivePSPassesEveryCall) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 4, 4);
    EXPECT_EQ(succeedingCalls(hps), 10);
    pmx::destroyMemoryPS(hps);
}

TEST(PSHandles, BadHandlesFailEveryCall) {
    HPS live = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 4, 4);
    // The low 16 bits of a handle name its slot. The two XORs change bits above the slot and leave
    // it pointing at the live PS, while live + 1 changes the slot number.
    const HPS bad[] = {NULLHANDLE,         staleHandle(), live ^ 0x10000000u,
                       live ^ 0x00010000u, live + 1,      0xFFFFFFFFu};
    for (HPS h : bad) {
        EXPECT_EQ(succeedingCalls(h), 0) << std::hex << h;
        EXPECT_FALSE(pm::destroyPS(h)) << std::hex << h;
        EXPECT_EQ(pmx::destroyMemoryPS(h), FALSE) << std::hex << h;
    }
    // None of the bad handles may have reached the live PS, though some differ from its handle by
    // a single bit.
    EXPECT_TRUE(pmx::memoryPSRecording(live).empty());
    pmx::destroyMemoryPS(live);
}

TEST(PSHandles, ReusedSlotGetsANewHandle) {
    HPS first = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 4, 4);
    pmx::destroyMemoryPS(first);
    // Freed slots come back oldest first: make PSs until one lands in the slot
    // of `first` (never more than the slots made so far).
    std::vector<HPS> made;
    HPS second = NULLHANDLE;
    // 0x10000 is the number of values the 16 slot bits can take, which bounds the search.
    for (int i = 0; i < 0x10000 && second == NULLHANDLE; ++i) {
        made.push_back(pmx::createMemoryPS(pmx::SurfaceKind::Recording, 1, 1));
        if ((made.back() & 0xFFFFu) == (first & 0xFFFFu)) second = made.back();
    }
    ASSERT_NE(second, NULLHANDLE);
    EXPECT_NE(first, second) << "same slot, new generation";
    EXPECT_EQ(second >> 28, first >> 28);
    EXPECT_EQ(GpiSetColor(first, CLR_RED), FALSE);
    EXPECT_EQ(GpiSetColor(second, CLR_RED), TRUE);
    // The list includes second, so it needs no call of its own.
    for (HPS h : made)
        pmx::destroyMemoryPS(h);
}

TEST(PSHandles, LiveCountFollowsCreateAndDestroy) {
    // Counting from here keeps the test independent of any PS that is already alive.
    const std::size_t before = pm::livePSCount();
    auto surface = pm::makeRecordingSurface(4, 4);
    HPS a = pm::createPS(surface.get(), 0x1234);
    HPS b = pmx::createMemoryPS(pmx::SurfaceKind::Image, 4, 4);
    EXPECT_EQ(pm::livePSCount(), before + 2);
    EXPECT_EQ(pm::psWindow(a), 0x1234u);
    EXPECT_EQ(pm::psWindow(b), NULLHANDLE);
    EXPECT_EQ(pmx::destroyMemoryPS(a), FALSE); // not a memory PS
    EXPECT_TRUE(pm::destroyPS(a));
    EXPECT_FALSE(pm::destroyPS(a));
    EXPECT_EQ(pmx::destroyMemoryPS(b), TRUE);
    EXPECT_EQ(pm::livePSCount(), before);
}

TEST(PSHandles, DetachedSurfaceIsNeverDrawnOn) {
    auto surface = pm::makeRecordingSurface(4, 4);
    HPS hps = pm::createPS(surface.get(), 0x55);
    // Detaching comes before the surface is freed, because the PS outlives it and was given only a
    // plain pointer. Afterwards even the colour calls, which draw nothing, fail, while the window
    // can still be read and the PS destroyed.
    pm::detachSurface(surface.get());
    surface.reset();
    EXPECT_EQ(succeedingCalls(hps), 0);
    EXPECT_EQ(pm::psWindow(hps), 0x55u);
    EXPECT_TRUE(pm::destroyPS(hps));
}

TEST(PSHandles, DetachLeavesOtherSurfacesAlone) {
    auto gone = pm::makeRecordingSurface(4, 4);
    auto kept = pm::makeRecordingSurface(4, 4);
    HPS a = pm::createPS(gone.get(), NULLHANDLE);
    HPS b = pm::createPS(kept.get(), NULLHANDLE);
    pm::detachSurface(gone.get());
    RECTL r{0, 0, 1, 1};
    EXPECT_EQ(WinFillRect(a, &r, CLR_RED), FALSE);
    EXPECT_EQ(WinFillRect(b, &r, CLR_RED), TRUE);
    EXPECT_EQ(pm::recordedFills(*kept).size(), 1u);
    EXPECT_TRUE(pm::recordedFills(*gone).empty());
    pm::destroyPS(a);
    pm::destroyPS(b);
}

TEST(PSHandles, DirtyRectGrowsWithEachFillClippedToTheSurface) {
    auto surface = pm::makeRecordingSurface(20, 10);
    HPS hps = pm::createPS(surface.get(), NULLHANDLE);
    RECTL d = pm::psDirtyRect(hps);
    // A new PS has an empty dirty rectangle, with its left edge not below its right.
    EXPECT_GE(d.xLeft, d.xRight);

    RECTL r1{2, 3, 5, 4};
    WinFillRect(hps, &r1, CLR_RED);
    d = pm::psDirtyRect(hps);
    EXPECT_EQ((std::vector<LONG>{d.xLeft, d.yBottom, d.xRight, d.yTop}),
              (std::vector<LONG>{2, 3, 5, 4}));

    // The triangle spans x 10 to 30 and y 1 to 7. The right edge is clipped to the surface width
    // of 20, and the top is reported as 8, one above the highest corner. Joined with the first
    // fill this gives 2, 1, 20, 8.
    gpitest::fillFigures(hps, {{{10, 1}, {30, 1}, {10, 7}}});
    d = pm::psDirtyRect(hps);
    EXPECT_EQ((std::vector<LONG>{d.xLeft, d.yBottom, d.xRight, d.yTop}),
              (std::vector<LONG>{2, 1, 20, 8}));
    pm::destroyPS(hps);
}

} // namespace
