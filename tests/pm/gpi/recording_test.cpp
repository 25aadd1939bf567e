// The recording surface: every fill kept as data in drawing order.
#include "gpi/ps.h"
#include "gpi/surface.h"
#include "path_helpers.h"
#include "pm/pmx_surface.h"
#include "support/pm_printers.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using gpitest::pointsText;

// Gives the edges in the order left, bottom, right, top, the same order in which a RECTL is
// initialised.
std::string rectText(const RECTL& r) {
    return std::to_string(r.xLeft) + ' ' + std::to_string(r.yBottom) + ' ' +
           std::to_string(r.xRight) + ' ' + std::to_string(r.yTop);
}

// Rectangles and paths share one list, so the path must sit between the two rectangles.
// WinFillRect takes its colour as an argument, while the path uses the one set by GpiSetColor.
TEST(Recording, RectsAndPathsInDrawingOrder) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 100, 50);
    RECTL whole{0, 0, 100, 50};
    ASSERT_EQ(WinFillRect(hps, &whole, CLR_PALEGRAY), TRUE);
    GpiSetColor(hps, CLR_BLUE);
    gpitest::fillFigures(hps, {{{10, 6}, {12, 8}, {12, 14}, {10, 16}, {10, 6}}});
    RECTL outside{-10, 40, 500, 60};
    ASSERT_EQ(WinFillRect(hps, &outside, CLR_YELLOW), TRUE);

    auto f = pmx::memoryPSRecording(hps);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].kind, pmx::RecordedFill::Kind::Rect);
    EXPECT_EQ(f[0].colorIndex, CLR_PALEGRAY);
    EXPECT_EQ(f[0].rgb, 0xCCCCCCu);
    EXPECT_EQ(rectText(f[0].rect), "0 0 100 50");
    EXPECT_EQ(f[1].kind, pmx::RecordedFill::Kind::Path);
    EXPECT_EQ(f[1].colorIndex, CLR_BLUE);
    EXPECT_EQ(f[1].rgb, 0x0000FFu);
    EXPECT_EQ(pointsText(f[1].points), "(10, 6) (12, 8) (12, 14) (10, 16) (10, 6) ");
    EXPECT_EQ(f[2].kind, pmx::RecordedFill::Kind::Rect);
    EXPECT_EQ(rectText(f[2].rect), "-10 40 500 60"); // as given, not clipped
    EXPECT_EQ(f[2].rgb, 0xFFFF00u);
    pmx::destroyMemoryPS(hps);
}

TEST(Recording, EmptyRectsFillNothingAndSucceed) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 10, 10);
    // No width, no height, both edges reversed, and a reversed pair at the int limits, where right
    // minus left would overflow; comparing the edges does not.
    const RECTL empty[] = {{5, 5, 5, 9}, {5, 5, 9, 5}, {9, 9, 5, 5}, {INT_MAX, 0, INT_MIN, 1}};
    for (RECTL r : empty)
        EXPECT_EQ(WinFillRect(hps, &r, CLR_RED), TRUE);
    EXPECT_TRUE(pmx::memoryPSRecording(hps).empty());
    pmx::destroyMemoryPS(hps);
}

// Works on the surface directly. The PS is given a plain pointer to it, so the surface must
// outlive the PS, which is destroyed before s goes out of scope.
TEST(Recording, ClearAndResizeOfTheSurface) {
    auto s = pm::makeRecordingSurface(10, 10);
    HPS hps = pm::createPS(s.get(), NULLHANDLE);
    RECTL r{1, 2, 3, 4};
    WinFillRect(hps, &r, CLR_RED);
    // Resizing changes the dimensions but keeps the recorded fills; only the explicit clear below
    // removes them.
    s->resize(20, 5);
    EXPECT_EQ(s->width(), 20);
    EXPECT_EQ(s->height(), 5);
    ASSERT_EQ(pm::recordedFills(*s).size(), 1u);
    pm::clearRecordedFills(*s);
    EXPECT_TRUE(pm::recordedFills(*s).empty());
    // A recording surface holds no pixels, so there is no image to hand out.
    EXPECT_EQ(pm::surfaceImage(*s), nullptr);
    pm::destroyPS(hps);
}

// The surface's own polygon call is recorded in the same form as a path: one figure of three
// points, not winding.
TEST(Recording, FillPolygonIsOneEvenOddFigure) {
    auto s = pm::makeRecordingSurface(10, 10);
    s->fillPolygon({{1, 1}, {5, 1}, {1, 5}}, CLR_GREEN, 0x00FF00);
    const auto& f = pm::recordedFills(*s);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].figureSizes, std::vector<std::size_t>{3});
    EXPECT_FALSE(f[0].winding);
    EXPECT_EQ(pointsText(f[0].points), "(1, 1) (5, 1) (1, 5) ");
}

// Asking an image PS for its recording is allowed and gives an empty list, even after a fill that
// succeeded on the image.
TEST(Recording, ImageMemoryPSHasNoRecording) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Image, 10, 10);
    RECTL r{0, 0, 5, 5};
    WinFillRect(hps, &r, CLR_RED);
    EXPECT_TRUE(pmx::memoryPSRecording(hps).empty());
    pmx::destroyMemoryPS(hps);
}

} // namespace
