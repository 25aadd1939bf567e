// Paths: the order of the calls, what each returns, and the points kept.
#include "path_helpers.h"
#include "pm/pmx_surface.h"
#include "support/case_names.h"
#include "support/pm_printers.h"

#include <gtest/gtest.h>

namespace {

using gpitest::pointsText;

// Each test draws on a fresh 50 by 50 recording PS, so fills() returns what that test alone has
// filled, in order. The PS is released in TearDown, which also runs after a failed ASSERT.
class PathTest : public ::testing::Test {
  protected:
    void SetUp() override { hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 50, 50); }
    void TearDown() override { pmx::destroyMemoryPS(hps); }
    std::vector<pmx::RecordedFill> fills() const { return pmx::memoryPSRecording(hps); }
    HPS hps = NULLHANDLE;
};

// The last point repeats the first and still counts: the figure is recorded with five points, not
// with four and an implied close.
TEST_F(PathTest, KeepsEveryPointAsLaidWithTheClosingLine) {
    GpiSetColor(hps, CLR_DARKRED);
    ASSERT_EQ(gpitest::fillFigures(hps, {{{11, 29}, {13, 27}, {19, 27}, {21, 29}, {11, 29}}}),
              GPI_OK);
    auto f = fills();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].kind, pmx::RecordedFill::Kind::Path);
    EXPECT_EQ(f[0].colorIndex, CLR_DARKRED);
    // The fill keeps both the colour index that was set and the RGB value it resolves to, with red
    // in the high byte.
    EXPECT_EQ(f[0].rgb, 0x800000u);
    EXPECT_FALSE(f[0].winding);
    EXPECT_EQ(pointsText(f[0].points), "(11, 29) (13, 27) (19, 27) (21, 29) (11, 29) ");
    EXPECT_EQ(f[0].figureSizes, std::vector<std::size_t>{5});
}

// Dropping repeated neighbours such as the second (6, 6) would shorten the list of seven points
// and fail the text comparison.
TEST_F(PathTest, CoincidentPointsStay) {
    gpitest::fillFigures(hps, {{{5, 5}, {6, 6}, {6, 6}, {5, 7}, {4, 6}, {4, 6}, {5, 5}}});
    auto f = fills();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(pointsText(f[0].points), "(5, 5) (6, 6) (6, 6) (5, 7) (4, 6) (4, 6) (5, 5) ");
}

// The points of all figures lie in one flat list, and figureSizes tells where to cut it: the first
// 5 belong to the outer square, the next 5 to the inner one. One fill must hold both, or the
// even-odd rule could not leave the inner square as a hole.
TEST_F(PathTest, EachMoveStartsAFigureOfTheSameFill) {
    gpitest::fillFigures(hps, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                               {{3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}}});
    auto f = fills();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].figureSizes, (std::vector<std::size_t>{5, 5}));
    EXPECT_EQ(pointsText(f[0].points), "(0, 0) (10, 0) (10, 10) (0, 10) (0, 0) "
                                       "(3, 3) (7, 3) (7, 7) (3, 7) (3, 3) ");
}

// A figure needs a line after its move. The move to (2, 2) replaces the one to (1, 1), and the
// last move has no line after it, so three points remain.
TEST_F(PathTest, LoneMovesLayNoFigure) {
    POINTL a{1, 1}, b{2, 2}, c{8, 2}, d{2, 8};
    GpiBeginPath(hps, 1);
    GpiMove(hps, &a);
    GpiMove(hps, &b);
    GpiLine(hps, &c);
    GpiLine(hps, &d);
    GpiMove(hps, &a);
    GpiEndPath(hps);
    ASSERT_EQ(GpiFillPath(hps, 1, FPATH_ALTERNATE), GPI_OK);
    auto f = fills();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(pointsText(f[0].points), "(2, 2) (8, 2) (2, 8) ");
    EXPECT_EQ(f[0].figureSizes, std::vector<std::size_t>{3});
}

// The move precedes GpiBeginPath, so the path has no move of its own and its first line takes (4,
// 4) from the PS.
TEST_F(PathTest, LineWithoutMoveStartsAtTheCurrentPosition) {
    POINTL start{4, 4}, b{9, 4}, c{9, 9};
    GpiMove(hps, &start);
    GpiBeginPath(hps, 1);
    GpiLine(hps, &b);
    GpiLine(hps, &c);
    GpiEndPath(hps);
    GpiFillPath(hps, 1, FPATH_ALTERNATE);
    auto f = fills();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(pointsText(f[0].points), "(4, 4) (9, 4) (9, 9) ");
}

TEST_F(PathTest, WindingOptionIsKept) {
    ASSERT_EQ(gpitest::fillFigures(hps, {{{0, 0}, {4, 0}, {4, 4}}}, FPATH_WINDING), GPI_OK);
    auto f = fills();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(f[0].winding);
}

TEST_F(PathTest, FillDeletesThePath) {
    ASSERT_EQ(gpitest::fillFigures(hps, {{{0, 0}, {4, 0}, {4, 4}}}), GPI_OK);
    // The first fill used up the path, so the same id now names nothing; the failed call must not
    // add a second record.
    EXPECT_EQ(GpiFillPath(hps, 1, FPATH_ALTERNATE), GPI_ERROR);
    EXPECT_EQ(fills().size(), 1u);
}

// A path that was begun and ended without figures still exists, so filling it succeeds, whereas
// filling with no path at all gives GPI_ERROR.
TEST_F(PathTest, EmptyPathFillsNothing) {
    ASSERT_EQ(GpiBeginPath(hps, 1), TRUE);
    ASSERT_EQ(GpiEndPath(hps), TRUE);
    EXPECT_EQ(GpiFillPath(hps, 1, FPATH_ALTERNATE), GPI_OK);
    EXPECT_TRUE(fills().empty());
}

TEST_F(PathTest, LineOutsideAPathOnlyMovesTheCurrentPosition) {
    POINTL a{3, 4}, b{20, 30}, now{0, 0};
    EXPECT_EQ(GpiMove(hps, &a), TRUE);
    EXPECT_EQ(GpiLine(hps, &b), GPI_OK);
    ASSERT_EQ(GpiQueryCurrentPosition(hps, &now), TRUE);
    EXPECT_EQ(now.x, 20);
    EXPECT_EQ(now.y, 30);
    EXPECT_TRUE(fills().empty());
}

TEST_F(PathTest, CurrentPositionStartsAtOriginAndFollowsThePath) {
    // Starts away from the origin, so the zeros below can only have been written by the query.
    POINTL now{7, 7};
    ASSERT_EQ(GpiQueryCurrentPosition(hps, &now), TRUE);
    EXPECT_EQ(now.x, 0);
    EXPECT_EQ(now.y, 0);
    // The fill deletes the path but leaves the current position at the last point laid, (9, 1).
    gpitest::fillFigures(hps, {{{1, 2}, {5, 6}, {9, 1}}});
    GpiQueryCurrentPosition(hps, &now);
    EXPECT_EQ(now.x, 9);
    EXPECT_EQ(now.y, 1);
}

// One step of a call sequence and the result it must give.
struct Step {
    // Begin2 and FillBadId use path id 2 where the other calls use 1, and FillBadOption passes
    // 0x100 as the fill options.
    enum Call { Begin, Begin2, End, Fill, FillBadId, FillBadOption } call;
    LONG expected;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

using testnames::PrintTo; // a case prints as its own words

// Widens BOOL results to LONG, so that one expected field serves both kinds of call.
LONG run(HPS hps, Step::Call call) {
    switch (call) {
    case Step::Begin: return static_cast<LONG>(GpiBeginPath(hps, 1));
    case Step::Begin2: return static_cast<LONG>(GpiBeginPath(hps, 2));
    case Step::End: return static_cast<LONG>(GpiEndPath(hps));
    case Step::Fill: return GpiFillPath(hps, 1, FPATH_ALTERNATE);
    case Step::FillBadId: return GpiFillPath(hps, 2, FPATH_ALTERNATE);
    case Step::FillBadOption: return GpiFillPath(hps, 1, 0x100);
    }
    // Reached only by a value outside the enum; no step expects -99, so such a step fails.
    return -99;
}

class PathOrder : public ::testing::TestWithParam<Sequence> {};

TEST_P(PathOrder, CallsOutOfOrderFail) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 10, 10);
    POINTL a{0, 0}, b{5, 0}, c{5, 5};
    int i = 0;
    for (const Step& s : GetParam().steps) {
        EXPECT_EQ(run(hps, s.call), s.expected) << "step " << i;
        // Lays a triangle after each Begin that should succeed, to give a later Fill something to
        // fill. The refused Begin in NestedBegin adds nothing to the path already open.
        if (s.call == Step::Begin && s.expected == TRUE) {
            GpiMove(hps, &a);
            GpiLine(hps, &b);
            GpiLine(hps, &c);
        }
        ++i;
    }
    pmx::destroyMemoryPS(hps);
}

// The steps of a case share one PS, so each result depends on the steps before it. A refused call
// must leave the path usable: after FillBadId or FillBadOption the proper Fill still gives GPI_OK.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PathOrder,
    ::testing::Values(
        Sequence{"EndWithoutBegin", {{Step::End, FALSE}}},
        Sequence{"FillWithoutPath", {{Step::Fill, GPI_ERROR}}},
        Sequence{"FillBeforeEnd", {{Step::Begin, TRUE}, {Step::Fill, GPI_ERROR}}},
        Sequence{
            "NestedBegin",
            {{Step::Begin, TRUE}, {Step::Begin, FALSE}, {Step::End, TRUE}, {Step::Fill, GPI_OK}}},
        Sequence{"OnlyPathOne", {{Step::Begin2, FALSE}, {Step::End, FALSE}}},
        Sequence{"FillOtherId",
                 {{Step::Begin, TRUE},
                  {Step::End, TRUE},
                  {Step::FillBadId, GPI_ERROR},
                  {Step::Fill, GPI_OK}}},
        Sequence{"FillBadOption",
                 {{Step::Begin, TRUE},
                  {Step::End, TRUE},
                  {Step::FillBadOption, GPI_ERROR},
                  {Step::Fill, GPI_OK}}},
        Sequence{"EndTwice", {{Step::Begin, TRUE}, {Step::End, TRUE}, {Step::End, FALSE}}},
        Sequence{"BeginAgainDropsEndedPath",
                 {{Step::Begin, TRUE},
                  {Step::End, TRUE},
                  {Step::Begin, TRUE},
                  {Step::End, TRUE},
                  {Step::Fill, GPI_OK},
                  {Step::Fill, GPI_ERROR}}}),
    testnames::caseName);

// A null pointer gives each function's own failure value, which for GpiLine is GPI_ERROR and not
// FALSE.
TEST(PathArguments, NullPointsFail) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 10, 10);
    EXPECT_EQ(GpiMove(hps, nullptr), FALSE);
    EXPECT_EQ(GpiLine(hps, nullptr), GPI_ERROR);
    EXPECT_EQ(GpiQueryCurrentPosition(hps, nullptr), FALSE);
    EXPECT_EQ(WinFillRect(hps, nullptr, CLR_RED), FALSE);
    pmx::destroyMemoryPS(hps);
}

} // namespace
