// The GPI sets the last error the way the Win calls do: each refusal leaves
// its own PMERR_* code for WinGetLastError, draws nothing and changes nothing;
// a call that succeeds leaves the last error alone.
#include "pm/pm.h"
#include "pm/pmx_surface.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One refused call and the code it must leave. The callable judges the return value itself because
// the calls fail in different ways: FALSE, GPI_ERROR, GPI_ALTERROR or 0. The fixture then checks
// the error code and that nothing was drawn.
struct Refusal {
    const char* name;
    // Runs on a live memory PS (current colour CLR_RED, position (1, 2)) and
    // returns true when its last call failed the platform's way.
    std::function<bool(HPS)> fails;
    ERRORID error;
};

using testnames::PrintTo; // a case prints as its own words

POINTL at(LONG x, LONG y) {
    return POINTL{x, y};
}

// Leaves path 1 ended but not yet filled, the state several rows below start from. The && chain
// stops at the first step that fails and returns false, so a row with a broken setup fails instead
// of passing for the wrong reason.
bool closedPath(HPS hps) {
    POINTL a = at(0, 0), b = at(4, 0), c = at(0, 4);
    return GpiBeginPath(hps, 1) && GpiMove(hps, &a) && GpiLine(hps, &b) == GPI_OK &&
           GpiLine(hps, &c) == GPI_OK && GpiEndPath(hps);
}

// Steps before the last call in a row must succeed and are joined with &&. Apart from the fault
// under test the arguments are valid, so a second cause cannot supply the expected code.
const Refusal kRefusals[] = {
    {"SetColorPastTheTable", [](HPS h) { return GpiSetColor(h, 16) == FALSE; },
     PMERR_INVALID_COLOR_ATTR},
    {"SetColorBeforeTheTable", [](HPS h) { return GpiSetColor(h, -4) == FALSE; },
     PMERR_INVALID_COLOR_ATTR},
    {"QueryRGBOfAnUnknownIndex", [](HPS h) { return GpiQueryRGBColor(h, 0, 99) == GPI_ALTERROR; },
     PMERR_INVALID_COLOR_ATTR},
    {"QueryRGBWithUnknownOptions",
     [](HPS h) { return GpiQueryRGBColor(h, 0x10, CLR_BLUE) == GPI_ALTERROR; }, PMERR_INVALID_FLAG},
    {"FillRectInAnUnknownColour",
     [](HPS h) {
         // The rectangle lies inside the 10 x 10 surface and is not empty, which leaves the colour
         // as the only ground for refusal.
         RECTL r{0, 0, 3, 3};
         return WinFillRect(h, &r, 100) == FALSE;
     },
     PMERR_INVALID_COLOR_ATTR},
    {"FillRectWithoutARectangle", [](HPS h) { return WinFillRect(h, nullptr, CLR_BLUE) == FALSE; },
     PMERR_INVALID_PARAMETER},
    {"DrawTextInAnUnknownColour",
     [](HPS h) {
         // Only the text colour is bad here. The background is valid and DT_ERASERECT is set, yet
         // the recording must stay empty, so the colours have to be checked before the rectangle
         // is erased.
         RECTL r{0, 0, 30, 10};
         return WinDrawText(h, -1, "a", &r, 100, CLR_BLUE, DT_ERASERECT) == 0;
     },
     PMERR_INVALID_COLOR_ATTR},
    {"DrawTextWithoutARectangle",
     [](HPS h) { return WinDrawText(h, -1, "a", nullptr, CLR_BLUE, CLR_RED, 0) == 0; },
     PMERR_INVALID_PARAMETER},
    {"MoveWithoutAPoint", [](HPS h) { return GpiMove(h, nullptr) == FALSE; },
     PMERR_INVALID_PARAMETER},
    {"LineWithoutAPoint", [](HPS h) { return GpiLine(h, nullptr) == GPI_ERROR; },
     PMERR_INVALID_PARAMETER},
    {"PositionWithoutAPoint", [](HPS h) { return GpiQueryCurrentPosition(h, nullptr) == FALSE; },
     PMERR_INVALID_PARAMETER},
    {"EndPathOutsideAPath", [](HPS h) { return GpiEndPath(h) == FALSE; }, PMERR_NOT_IN_A_PATH},
    {"EndPathTwice", [](HPS h) { return closedPath(h) && GpiEndPath(h) == FALSE; },
     PMERR_NOT_IN_A_PATH},
    {"BeginPathInsideAPath", [](HPS h) { return GpiBeginPath(h, 1) && !GpiBeginPath(h, 1); },
     PMERR_ALREADY_IN_PATH},
    {"BeginPathOfAnotherId", [](HPS h) { return GpiBeginPath(h, 2) == FALSE; },
     PMERR_PARAMETER_OUT_OF_RANGE},
    {"FillPathWithoutAPath", [](HPS h) { return GpiFillPath(h, 1, FPATH_ALTERNATE) == GPI_ERROR; },
     PMERR_PATH_UNKNOWN},
    {"FillPathNotYetEnded",
     [](HPS h) {
         // The path is still open when it is filled, so the code is PMERR_ALREADY_IN_PATH and not
         // the PMERR_PATH_UNKNOWN given when no path was begun.
         POINTL a = at(0, 0), b = at(4, 0);
         return GpiBeginPath(h, 1) && GpiMove(h, &a) && GpiLine(h, &b) == GPI_OK &&
                GpiFillPath(h, 1, FPATH_ALTERNATE) == GPI_ERROR;
     },
     PMERR_ALREADY_IN_PATH},
    {"FillPathOfAnotherId",
     [](HPS h) { return closedPath(h) && GpiFillPath(h, 2, FPATH_ALTERNATE) == GPI_ERROR; },
     PMERR_PARAMETER_OUT_OF_RANGE},
    {"FillPathWithUnknownOptions",
     [](HPS h) { return closedPath(h) && GpiFillPath(h, 1, 0x100) == GPI_ERROR; },
     PMERR_INVALID_FLAG},
};

class GpiRefusal : public ::testing::TestWithParam<Refusal> {
  protected:
    // A fatal failure in here makes GoogleTest skip the test body but still run TearDown.
    void SetUp() override {
        hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 10, 10);
        ASSERT_NE(hps, NULLHANDLE);
        POINTL p = at(1, 2);
        ASSERT_TRUE(GpiSetColor(hps, CLR_RED));
        ASSERT_TRUE(GpiMove(hps, &p));
        // Reading clears the last error, so a code left by an earlier call or test cannot be taken
        // for the one under test.
        WinGetLastError(NULLHANDLE);
    }
    void TearDown() override { pmx::destroyMemoryPS(hps); }
    HPS hps = NULLHANDLE;
};

TEST_P(GpiRefusal, SetsItsErrorAndDrawsNothing) {
    EXPECT_TRUE(GetParam().fails(hps));
    // The first read must come right after the refused call, since it both returns the code and
    // resets it to 0 for the next read.
    EXPECT_EQ(WinGetLastError(NULLHANDLE), GetParam().error);
    EXPECT_EQ(WinGetLastError(NULLHANDLE), 0u) << "reading the error clears it";
    EXPECT_TRUE(pmx::memoryPSRecording(hps).empty());
    EXPECT_EQ(GpiQueryColor(hps), CLR_RED);
    EXPECT_EQ(WinGetLastError(NULLHANDLE), 0u) << "a call that succeeds sets nothing";
}

INSTANTIATE_TEST_SUITE_P(Calls, GpiRefusal, ::testing::ValuesIn(kRefusals), testnames::caseName);

TEST(GpiErrors, ASucceedingCallLeavesTheLastErrorAlone) {
    const HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 4, 4);
    // This refusal plants the error that the two successful calls after it must leave in place.
    EXPECT_EQ(GpiSetColor(hps, 99), FALSE);
    EXPECT_EQ(GpiSetColor(hps, CLR_BLUE), TRUE);
    RECTL r{0, 0, 1, 1};
    EXPECT_EQ(WinFillRect(hps, &r, CLR_BLUE), TRUE);
    EXPECT_EQ(WinGetLastError(NULLHANDLE), PMERR_INVALID_COLOR_ATTR);
    pmx::destroyMemoryPS(hps);
}

TEST(GpiErrors, PSWhoseSurfaceWentAwayIsAnInvalidHandle) {
    const HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 4, 4);
    pmx::destroyMemoryPS(hps);
    // Empties the last error, so the code read at the end can only come from GpiSetColor.
    WinGetLastError(NULLHANDLE);
    // The handle value is still at hand, but no live PS stands behind it any more.
    EXPECT_EQ(GpiSetColor(hps, CLR_BLUE), FALSE);
    EXPECT_EQ(WinGetLastError(NULLHANDLE), PMERR_INVALID_HPS);
}

} // namespace
