// The font's outlines as the recording surface receives them through GPI.
#include "draw_glyph.h"
#include "pm/pm.h"
#include "pm/pmx_surface.h"
#include "segment_font.h"
#include "support/case_names.h"
#include "support/pm_printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<std::pair<LONG, LONG>>;

// Turns the recorded points into pairs, which can be compared and printed without operators for
// POINTL.
Points PointsOf(const pmx::RecordedFill& f) {
    Points p;
    for (const POINTL& pt : f.points)
        p.emplace_back(pt.x, pt.y);
    return p;
}

// Holds a 200 by 200 recording surface for the length of a test and destroys it at the end of the
// scope. The constructor selects red, so a recorded fill can be checked for the colour that was
// current when it was drawn.
class MemoryPS {
  public:
    MemoryPS() {
        hps_ = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 200, 200);
        GpiSetColor(hps_, CLR_RED);
    }
    ~MemoryPS() { pmx::destroyMemoryPS(hps_); }
    HPS hps() const { return hps_; }
    // Returns the fills recorded so far, in drawing order, so it must be called after the drawing.
    std::vector<pmx::RecordedFill> fills() const { return pmx::memoryPSRecording(hps_); }

  private:
    HPS hps_ = NULLHANDLE;
};

// One segment to draw: unit is the scale of a cell 4 units wide and 8 high, origin its lower left
// corner, and segment a row of the outline table. The expected points include the closing one,
// which repeats the first.
struct SegmentCase {
    const char* name;
    float unit;
    POINTL origin;
    LONG inset;
    LONG segment;
    Points expected;
};

void PrintTo(const SegmentCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordedSegmentTest : public ::testing::TestWithParam<SegmentCase> {};

// Sends the outline through the path calls and reads it back, so it covers the drawing sequence as
// well as the arithmetic. A single fill is required before fills[0] is touched.
TEST_P(RecordedSegmentTest, OnePathWithExactPoints) {
    const SegmentCase& c = GetParam();
    MemoryPS ps;
    DrawSegment(ps.hps(), &c.origin, c.unit, c.segment, c.inset);
    const auto fills = ps.fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].kind, pmx::RecordedFill::Kind::Path);
    // The colour comes from the surface's state; DrawSegment isn't given one.
    EXPECT_EQ(fills[0].colorIndex, CLR_RED);
    EXPECT_EQ(PointsOf(fills[0]), c.expected);
}

// In u3_top the cell spans x 10 to 22 and its top is 5 + 8 * 3 = 29. The inset of 1 gives 11 to
// 21, and the thickness of 2 moves the inner edge down to 27 and in to 13 and 19. The collapsed
// case at unit 1.5 has no thickness, so both edges lie at y 12, yet the path is still recorded as
// one fill.
INSTANTIATE_TEST_SUITE_P(
    Examples, RecordedSegmentTest,
    ::testing::Values(
        SegmentCase{
            "u3_top", 3.0f, {10, 5}, 1, 0, {{11, 29}, {13, 27}, {19, 27}, {21, 29}, {11, 29}}},
        SegmentCase{"u3_upper_right",
                    3.0f,
                    {10, 5},
                    1,
                    1,
                    {{22, 18}, {20, 20}, {20, 26}, {22, 28}, {22, 18}}},
        SegmentCase{
            "u3_lower_right", 3.0f, {10, 5}, 1, 2, {{22, 6}, {20, 8}, {20, 14}, {22, 16}, {22, 6}}},
        SegmentCase{
            "u3_bottom", 3.0f, {10, 5}, 1, 3, {{11, 5}, {13, 7}, {19, 7}, {21, 5}, {11, 5}}},
        SegmentCase{
            "u3_lower_left", 3.0f, {10, 5}, 1, 4, {{10, 6}, {12, 8}, {12, 14}, {10, 16}, {10, 6}}},
        SegmentCase{"u3_upper_left",
                    3.0f,
                    {10, 5},
                    1,
                    5,
                    {{10, 18}, {12, 20}, {12, 26}, {10, 28}, {10, 18}}},
        SegmentCase{"u3_middle",
                    3.0f,
                    {10, 5},
                    1,
                    6,
                    {{11, 17}, {12, 18}, {20, 18}, {21, 17}, {20, 16}, {12, 16}, {11, 17}}},
        SegmentCase{"u3_lower_dot",
                    3.0f,
                    {10, 5},
                    1,
                    7,
                    {{16, 11}, {17, 12}, {17, 13}, {16, 14}, {15, 13}, {15, 12}, {16, 11}}},
        SegmentCase{"u3_upper_dot",
                    3.0f,
                    {10, 5},
                    1,
                    8,
                    {{16, 20}, {17, 21}, {17, 22}, {16, 23}, {15, 22}, {15, 21}, {16, 20}}},
        SegmentCase{"u2_5_top", 2.5f, {0, 0}, 1, 0, {{1, 20}, {3, 18}, {7, 18}, {9, 20}, {1, 20}}},
        SegmentCase{"u2_5_middle",
                    2.5f,
                    {0, 0},
                    1,
                    6,
                    {{1, 10}, {2, 11}, {8, 11}, {9, 10}, {8, 9}, {2, 9}, {1, 10}}},
        SegmentCase{"u2_5_lower_dot",
                    2.5f,
                    {0, 0},
                    1,
                    7,
                    {{5, 5}, {6, 6}, {6, 6}, {5, 7}, {4, 6}, {4, 6}, {5, 5}}},
        SegmentCase{"u2_5_upper_dot",
                    2.5f,
                    {0, 0},
                    1,
                    8,
                    {{5, 12}, {6, 13}, {6, 14}, {5, 15}, {4, 14}, {4, 13}, {5, 12}}},
        SegmentCase{"u1_5_collapsed_top",
                    1.5f,
                    {0, 0},
                    0,
                    0,
                    {{0, 12}, {0, 12}, {6, 12}, {6, 12}, {0, 12}}}),
    testnames::caseName);

// A 7 lights the top and the two right-hand segments. The right edge is 29 + 19.6 = 48.6, cut to
// 48, and the middle is 9 + 19.6 = 28.6, cut to 28. The inset of 4 then separates the two
// uprights: the upper starts at 32 and the lower ends at 24.
TEST(RecordedGlyphTest, Unit4_9Glyph7IsThreeExactFills) {
    MemoryPS ps;
    const POINTL origin{29, 9};
    DrawGlyph(ps.hps(), &origin, 4.9f, 7, 4);
    const auto fills = ps.fills();
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(PointsOf(fills[0]), (Points{{33, 48}, {37, 44}, {40, 44}, {44, 48}, {33, 48}}));
    EXPECT_EQ(PointsOf(fills[1]), (Points{{48, 32}, {44, 36}, {44, 40}, {48, 44}, {48, 32}}));
    EXPECT_EQ(PointsOf(fills[2]), (Points{{48, 13}, {44, 17}, {44, 20}, {48, 24}, {48, 13}}));
}

// An empty list means that the glyph must record no fill.
struct FillCountCase {
    LONG glyph;
    std::vector<std::pair<LONG, LONG>> firstPoints; // first point of each fill, in order
};

void PrintTo(const FillCountCase& c, std::ostream* os) {
    *os << "glyph " << c.glyph;
}

class RecordedGlyphFillsTest : public ::testing::TestWithParam<FillCountCase> {};

// Compares the number of fills and their order in one step, since a missing, extra or swapped
// segment changes the list of first points.
TEST_P(RecordedGlyphFillsTest, OneFillPerSegmentInRowOrder) {
    MemoryPS ps;
    const POINTL origin{10, 5};
    DrawGlyph(ps.hps(), &origin, 3.0f, GetParam().glyph, 1);
    Points firsts;
    // at(0) throws if a fill was recorded without points, so an empty path fails the test.
    for (const auto& f : ps.fills())
        firsts.emplace_back(f.points.at(0).x, f.points.at(0).y);
    EXPECT_EQ(firsts, GetParam().firstPoints);
}

// An 8 lights rows 0 to 6, the colon rows 7 and 8, and the dash row 6 alone. Glyphs 12 and -3 lie
// on either side of the table and draw nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordedGlyphFillsTest,
    ::testing::Values(
        FillCountCase{8, {{11, 29}, {22, 18}, {22, 6}, {11, 5}, {10, 6}, {10, 18}, {11, 17}}},
        FillCountCase{GLYPH_COLON, {{16, 11}, {16, 20}}}, FillCountCase{GLYPH_DASH, {{11, 17}}},
        FillCountCase{12, {}}, FillCountCase{-3, {}}),
    testnames::caseName);

} // namespace
