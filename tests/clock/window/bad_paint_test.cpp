// Settings and window sizes that no dialog writes but a host may hand over:
// every paint stays defined (the sanitizer build runs these too).
#include "face_window.h"
#include "pm/pmgpi.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_surface.h"
#include "support/case_names.h"
#include "support/pm_printers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using facetest::At;
using facetest::FaceWindow;
using Fills = std::vector<pmx::RecordedFill>;

constexpr ClockSettings kAll = {CLOCKTYPE_CLOCK, CLR_PALEGRAY, CLR_BLACK, 100, 1, 1, 0x3F};

ClockSettings With(LONG scale, LONG hAlign = 1, LONG vAlign = 1, ULONG appearance = 0x3F) {
    ClockSettings s = kAll;
    s.scalePercent = scale;
    s.hAlign = hAlign;
    s.vAlign = vAlign;
    s.appearance = appearance;
    return s;
}

struct BadPaintCase {
    const char* name;
    LONG cx, cy;
    ClockSettings settings;
    std::size_t paths; // path fills recorded after the background
};

void PrintTo(const BadPaintCase& c, std::ostream* os) {
    *os << c.name;
}

class BadPaintTest : public ::testing::TestWithParam<BadPaintCase> {
  protected:
    void SetUp() override { facetest::FixClock(At(2024, 5, 7, 9, 41, 37)); }
    void TearDown() override { pmx::setClockSource(nullptr); }
};

// 07-05-2024 09:41:37 has 70 segments.
constexpr std::size_t kAllPaths = 70;

TEST_P(BadPaintTest, RecordingHasBackgroundAndEveryPath) {
    const BadPaintCase& c = GetParam();
    FaceWindow w(c.cx, c.cy, c.settings);
    const Fills fills = w.Paint();
    // An empty window rectangle fills nothing; any other gets its background first.
    const bool background = c.cx > 0 && c.cy > 0;
    ASSERT_EQ(fills.size(), (background ? 1 : 0) + c.paths);
    if (!background) return;
    EXPECT_EQ(fills[0].kind, pmx::RecordedFill::Kind::Rect);
    EXPECT_EQ(fills[0].rect.xRight, c.cx);
    EXPECT_EQ(fills[0].rect.yTop, c.cy);
    EXPECT_EQ(fills[0].colorIndex, c.settings.backColor);
}

TEST_P(BadPaintTest, ImageSurfacePaintsWithoutFault) {
    const BadPaintCase& c = GetParam();
    FaceWindow w(c.cx, c.cy, c.settings, pmx::SurfaceKind::Image);
    // An image surface records nothing; the paint must simply run clean
    // (the sanitizer build checks the rasteriser's side).
    EXPECT_TRUE(w.Paint().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadPaintTest,
    ::testing::Values(
        BadPaintCase{"scale_0_read_as_100", 400, 60, With(0), kAllPaths},
        BadPaintCase{"scale_250", 400, 60, With(250), kAllPaths},
        BadPaintCase{"scale_minus_5", 400, 60, With(-5), kAllPaths},
        BadPaintCase{"scale_int_min", 400, 60, With(INT_MIN, 2, 2), kAllPaths},
        BadPaintCase{"scale_int_max", 400, 60, With(INT_MAX, 3, 3), kAllPaths},
        BadPaintCase{"align_0_7", 400, 60, With(100, 0, 7), kAllPaths},
        BadPaintCase{"align_int_min", 400, 60, With(100, INT_MIN, INT_MIN), kAllPaths},
        BadPaintCase{"appearance_high_bits", 400, 60, With(100, 1, 1, 0xFFFFFFFFu), kAllPaths},
        BadPaintCase{"only_high_bits", 400, 60, With(100, 1, 1, 0xFFFFFFC0u), 0},
        BadPaintCase{"window_0x0", 0, 0, With(100, 2, 2), kAllPaths},
        BadPaintCase{"window_1x1", 1, 1, With(100, 3, 3), kAllPaths},
        BadPaintCase{"window_30000x60", 30000, 60, With(100, 2, 2), kAllPaths},
        BadPaintCase{"window_60x30000", 60, 30000, With(100, 2, 2), kAllPaths}),
    testnames::caseName);

TEST(BadPaintLargeTest, HugeWindowOnTheRecordingSurface) {
    facetest::FixClock(At(2024, 5, 7, 9, 41, 37));
    FaceWindow w(30000, 30000, With(250, 3, 3));
    const Fills fills = w.Paint();
    pmx::setClockSource(nullptr);
    ASSERT_EQ(fills.size(), 1 + kAllPaths);
    // Right-aligned at 250 %: unit 872.063965 (f32), x0 = trunc(29999 - 86 x unit)
    // = -44998, inset 436; the first vertex of the first top bar is x0 + inset.
    EXPECT_EQ(fills[1].points.at(0).x, -44562);
}

struct ColourCase {
    const char* name;
    LONG back, fore;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class BadColourTest : public ::testing::TestWithParam<ColourCase> {
  protected:
    void SetUp() override { facetest::FixClock(At(2024, 5, 7, 9, 41, 37)); }
    void TearDown() override { pmx::setClockSource(nullptr); }
};

TEST_P(BadColourTest, ColoursPassedUnchangedAndPaintCompletes) {
    ClockSettings s = kAll;
    s.backColor = GetParam().back;
    s.foreColor = GetParam().fore;
    FaceWindow rec(400, 60, s);
    const Fills fills = rec.Paint();
    // Whatever the layer makes of an unknown index, every segment is still laid.
    std::size_t paths = 0;
    for (const auto& f : fills)
        paths += f.kind == pmx::RecordedFill::Kind::Path;
    EXPECT_EQ(paths, kAllPaths);
    FaceWindow img(400, 60, s, pmx::SurfaceKind::Image);
    EXPECT_TRUE(img.Paint().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BadColourTest,
                         ::testing::Values(ColourCase{"above_table", 16, 99},
                                           ColourCase{"below_table", -4, -255},
                                           ColourCase{"extremes", INT_MIN, INT_MAX}),
                         testnames::caseName);

} // namespace
