// Whole paints of a clock window as the recording surface receives them.
#include "face_window.h"
#include "pm/pmgpi.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_surface.h"
#include "support/pm_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using facetest::At;
using facetest::FaceWindow;
using Fills = std::vector<pmx::RecordedFill>;
using Points = std::vector<std::pair<LONG, LONG>>;

// Pairs compare with ==, which the plain struct POINTL does not offer, and gtest can print them.
Points PointsOf(const pmx::RecordedFill& f) {
    Points p;
    for (const POINTL& pt : f.points)
        p.emplace_back(pt.x, pt.y);
    return p;
}

std::string Describe(const Fills& fills) {
    std::ostringstream os;
    for (const auto& f : fills) {
        if (f.kind == pmx::RecordedFill::Kind::Rect) {
            os << "  rect " << f.rect.xLeft << "," << f.rect.yBottom << "," << f.rect.xRight << ","
               << f.rect.yTop << " colour " << f.colorIndex << "\n";
            continue;
        }
        os << "  path colour " << f.colorIndex << ":";
        for (const POINTL& p : f.points)
            os << " (" << p.x << "," << p.y << ")";
        os << "\n";
    }
    return os.str();
}

// The match is exact: same starting point, same direction, and the starting point repeated at the
// end. The same outline begun at another corner does not count.
bool HasPath(const Fills& fills, const Points& points) {
    return std::any_of(fills.begin(), fills.end(),
                       [&](const pmx::RecordedFill& f) { return PointsOf(f) == points; });
}

constexpr ClockSettings kAll = {CLOCKTYPE_CLOCK, CLR_PALEGRAY, CLR_BLACK, 100, 1, 1, 0x3F};

class RecordedPaintTest : public ::testing::Test {
  protected:
    // Without this the fixed time would still be in force for the next test.
    void TearDown() override { pmx::setClockSource(nullptr); }
};

TEST_F(RecordedPaintTest, BackgroundFirstThenEverySegmentInForeground) {
    facetest::FixClock(At(2024, 5, 7, 9, 41, 37));
    FaceWindow w(400, 60, kAll);
    const Fills fills = w.Paint();
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].kind, pmx::RecordedFill::Kind::Rect);
    EXPECT_EQ(fills[0].colorIndex, CLR_PALEGRAY);
    EXPECT_EQ(fills[0].rect.xLeft, 0);
    EXPECT_EQ(fills[0].rect.yBottom, 0);
    EXPECT_EQ(fills[0].rect.xRight, 400);
    EXPECT_EQ(fills[0].rect.yTop, 60);
    // 07-05-2024 09:41:37: segments 6+3 +1+ 6+5 +1+ 5+6+5+4, 6+6 +2+ 4+2, 5+3.
    ASSERT_EQ(fills.size(), 1u + 70u) << Describe(fills);
    // Starts at 1 because fill 0 is the background rectangle checked above.
    for (std::size_t i = 1; i < fills.size(); ++i) {
        EXPECT_EQ(fills[i].kind, pmx::RecordedFill::Kind::Path) << i;
        EXPECT_EQ(fills[i].colorIndex, CLR_BLACK) << i;
    }
    // The day's tens digit 0 at (0, 0), unit 4.6395350, inset 2: its top bar.
    EXPECT_EQ(PointsOf(fills[1]), (Points{{2, 37}, {6, 33}, {12, 33}, {16, 37}, {2, 37}}));
}

TEST_F(RecordedPaintTest, HalfSizeThreeOfTheSeconds) {
    facetest::FixClock(At(2024, 5, 7, 9, 41, 37));
    FaceWindow w(400, 60, kAll);
    const Fills fills = w.Paint();
    // The tens digit of 37 is a 3. This is its top bar: the long edge runs from x 377 to 382 at y
    // 18, and the short one lies two units lower, since y grows upwards.
    EXPECT_TRUE(HasPath(fills, {{377, 18}, {379, 16}, {380, 16}, {382, 18}, {377, 18}}))
        << Describe(fills);
    // The middle bar has six corners and a closing point, and is centred on y 9.
    EXPECT_TRUE(
        HasPath(fills, {{377, 9}, {378, 10}, {381, 10}, {382, 9}, {381, 8}, {378, 8}, {377, 9}}))
        << Describe(fills);
}

TEST_F(RecordedPaintTest, ColonBlinksWithTheSecond) {
    // Appearance 0x18 leaves hours and minutes, without date or seconds, so the colon is the one
    // thing that differs between the two paints.
    const ClockSettings hm = {CLOCKTYPE_CLOCK, CLR_PALEGRAY, CLR_BLACK, 50, 2, 2, 0x18};
    const Points lowerDot = {{58, 13}, {59, 14}, {59, 15}, {58, 16}, {57, 15}, {57, 14}, {58, 13}};
    FaceWindow w(120, 40, hm);
    facetest::FixClock(At(2024, 5, 7, 9, 41, 37));
    const Fills odd = w.Paint();
    EXPECT_TRUE(HasPath(odd, lowerDot)) << Describe(odd);
    // 09:41 with the colon: 0, 9, colon, 4, 1.
    EXPECT_EQ(odd.size(), 1u + 6 + 6 + 2 + 4 + 2);
    // One second later, 38 is even. The same window is painted again, so a difference in the fills
    // comes from the time alone.
    facetest::FixClock(At(2024, 5, 7, 9, 41, 38));
    const Fills even = w.Paint();
    EXPECT_FALSE(HasPath(even, lowerDot)) << Describe(even);
    // The colon is two dots, one path each: 21 fills at second 37, 19 at second 38.
    EXPECT_EQ(even.size(), odd.size() - 2);
    // Every other glyph stays where it was.
    Fills oddWithoutColon = odd;
    // Skips the background and the six segments each of 0 and 9, so the colon's dots are at
    // indexes 13 and 14.
    oddWithoutColon.erase(oddWithoutColon.begin() + 1 + 6 + 6,
                          oddWithoutColon.begin() + 1 + 6 + 6 + 2);
    // An ASSERT, because the loop below indexes both lists by the length of one.
    ASSERT_EQ(oddWithoutColon.size(), even.size());
    for (std::size_t i = 0; i < even.size(); ++i)
        EXPECT_EQ(PointsOf(oddWithoutColon[i]), PointsOf(even[i])) << i;
}

TEST_F(RecordedPaintTest, UptimeShowsElapsedFields) {
    // 183845000 ms less 2 days (172800000) leaves 11045000, which is 3 h, 4 min and 5 s.
    facetest::FixClock(At(2024, 5, 7, 9, 41, 37), 183845000u); // 2 days 03:04:05
    ClockSettings s = kAll;
    s.displayType = CLOCKTYPE_UPTIME;
    // Seconds alone. The wall clock's 37 would give 5 + 3 segments and the uptime's 05 gives 6 +
    // 5, so the count tells which time was shown.
    s.appearance = 0x20;
    FaceWindow w(50, 50, s);
    const Fills fills = w.Paint();
    // Seconds 05: digit 0 (6 segments) and 5 (5 segments).
    EXPECT_EQ(fills.size(), 1u + 6 + 5) << Describe(fills);
}

TEST_F(RecordedPaintTest, WindowWithoutBlockPaintsNothing) {
    facetest::FixClock(At(2024, 5, 7, 9, 41, 37));
    FaceWindow w(400, 60, kAll);
    // With word 0 null the paint has no settings to work from, and not even the background
    // rectangle is expected.
    WinSetWindowPtr(w.hwnd(), 0, nullptr);
    EXPECT_TRUE(w.Paint().empty());
}

} // namespace
