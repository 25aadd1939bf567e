/*
 * Checks how a clock reading becomes a row of placed segment glyphs in a window of a given size.
 * Settings, size and values go into LayoutClock, which yields a fit (unit, origin, inset) and a
 * row of glyphs with their pens; the tables compare both exactly. A second table passes placed
 * glyphs on to ComputeSegmentOutline and compares the vertices, so it covers the two steps joined
 * together. The remaining tests look at the fit's intermediate numbers and at settings that show
 * no field or carry extra high bits.
 */
#include "clock_layout.h"
#include "layout_fixtures.h"
#include "outline_matchers.h"
#include "segment_font.h"
#include "segment_outline.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Short names keep the glyph tables readable beside the digits, whose glyph numbers are the digits
// themselves.
constexpr LONG C = GLYPH_COLON;
constexpr LONG D = GLYPH_DASH;

// One expected glyph: number, pen x and whether it is drawn at the half unit.
struct G {
    // There is no pen y here because the whole row, half-size digits included, stands on the
    // case's y0.
    LONG glyph;
    LONG x;
    bool half = false;
};

struct LayoutCase {
    const char* name;
    LONG width, height;
    ClockSettings settings;
    ShownValues values;
    // Compared without tolerance, so it has to be the float nearest to the result. In these cases
    // the inset is half the unit with the fraction dropped: 4.64 gives 2, 2.375 gives 1 and 1.98
    // gives 0.
    float unit; // s
    LONG x0, y0, inset;
    std::vector<G> glyphs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Text for failure messages only: a misplaced glyph is easier to understand with the whole row in
// view.
std::string Describe(const GlyphRow& row) {
    std::ostringstream os;
    for (std::size_t i = 0; i < row.count; ++i) {
        const PlacedGlyph& g = row.glyphs[i];
        os << "  glyph " << g.glyph << " at (" << g.pen.x << ", " << g.pen.y << ") unit " << g.unit
           << " inset " << g.inset << "\n";
    }
    return os.str();
}

class ClockLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The fit is checked before the glyphs, since a wrong unit or origin shifts the whole row. The
// count is an ASSERT because the loop indexes the row by the expected list. A half-size glyph must
// carry exactly the fit's halfUnit.
TEST_P(ClockLayoutTest, GlyphsLandWhereExpected) {
    const LayoutCase& c = GetParam();
    const ClockLayout l = LayoutClock(c.settings, c.width, c.height, c.values);
    ASSERT_TRUE(l.fit.drawable);
    EXPECT_EQ(l.fit.unit, c.unit);
    EXPECT_EQ(l.fit.x0, c.x0);
    EXPECT_EQ(l.fit.y0, c.y0);
    EXPECT_EQ(l.fit.inset, c.inset);
    EXPECT_EQ(l.fit.halfUnit, static_cast<float>(c.unit / 2.0));
    ASSERT_EQ(l.row.count, c.glyphs.size()) << Describe(l.row);
    for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
        const PlacedGlyph& got = l.row.glyphs[i];
        const G& want = c.glyphs[i];
        SCOPED_TRACE(::testing::Message() << "glyph #" << i << "\n" << Describe(l.row));
        EXPECT_EQ(got.glyph, want.glyph);
        EXPECT_EQ(got.pen.x, want.x);
        EXPECT_EQ(got.pen.y, c.y0);
        EXPECT_EQ(got.unit, want.half ? l.fit.halfUnit : l.fit.unit);
        EXPECT_EQ(got.inset, c.inset);
    }
}

// The colon shows in odd seconds only, so 37 and 38 give the same row with and without it. The
// third reading has two different digits in its day, month, hour, which exposes swapped digits.
const ShownValues k094137 = Values(2024, 5, 7, 9, 41, 37);
const ShownValues k094138 = Values(2024, 5, 7, 9, 41, 38);
const ShownValues kNewYearsEve = Values(2024, 12, 31, 23, 59, 59);

// Pens are whole steps times the unit, fraction dropped: a full digit takes 6 units, a half-size
// one 3, and a dash or colon sits 4 after the digit before it and 4 before the next. With unit
// 399/86 the second digit lands at 27.8, so 27. In the centred case 39/8 = 4.875 is halved by the
// scale to 2.4375, the 24 unit row is 58.5 wide, and x0 is (119 - 58.5) / 2 = 30.25, so 30. x0
// loses its fraction before the steps are added: the last digit is at 30 + 48.75, so 78, not 79.
INSTANTIATE_TEST_SUITE_P(
    Examples, ClockLayoutTest,
    ::testing::Values(LayoutCase{"w400x60_all_odd_second",
                                 400,
                                 60,
                                 Settings(kAllFields),
                                 k094137,
                                 399.0f / 86.0f,
                                 0,
                                 0,
                                 2,
                                 {{0, 0},
                                  {7, 27},
                                  {D, 46},
                                  {0, 64},
                                  {5, 92},
                                  {D, 111},
                                  {2, 129},
                                  {0, 157},
                                  {2, 185},
                                  {4, 213},
                                  {0, 255},
                                  {9, 283},
                                  {C, 301},
                                  {4, 320},
                                  {1, 347},
                                  {3, 375, true},
                                  {7, 389, true}}},
                      LayoutCase{"w400x60_all_even_second_no_colon",
                                 400,
                                 60,
                                 Settings(kAllFields),
                                 k094138,
                                 399.0f / 86.0f,
                                 0,
                                 0,
                                 2,
                                 {{0, 0},
                                  {7, 27},
                                  {D, 46},
                                  {0, 64},
                                  {5, 92},
                                  {D, 111},
                                  {2, 129},
                                  {0, 157},
                                  {2, 185},
                                  {4, 213},
                                  {0, 255},
                                  {9, 283},
                                  {4, 320},
                                  {1, 347},
                                  {3, 375, true},
                                  {8, 389, true}}},
                      LayoutCase{
                          "w120x40_hour_minute_half_scale_centred",
                          120,
                          40,
                          Settings(SHOW_HOUR | SHOW_MINUTE, 50, HALIGN_CENTER, VALIGN_CENTER),
                          k094137,
                          2.4375f,
                          30,
                          9,
                          1,
                          {{0, 30}, {9, 44}, {C, 54}, {4, 64}, {1, 78}}},
                      LayoutCase{"w50x50_seconds_only_top_right",
                                 50,
                                 50,
                                 Settings(SHOW_SECOND, 100, HALIGN_RIGHT, VALIGN_TOP),
                                 k094137,
                                 49.0f / 5.0f,
                                 0,
                                 9,
                                 4,
                                 {{3, 0, true}, {7, 29, true}}},
                      LayoutCase{"w100x20_date_centred_below_unit_2",
                                 100,
                                 20,
                                 Settings(SHOW_DAY | SHOW_MONTH | SHOW_YEAR, 100, HALIGN_CENTER),
                                 kNewYearsEve,
                                 99.0f / 50.0f,
                                 0,
                                 0,
                                 0,
                                 {{3, 0},
                                  {1, 11},
                                  {D, 19},
                                  {1, 27},
                                  {2, 39},
                                  {D, 47},
                                  {2, 55},
                                  {0, 67},
                                  {2, 79},
                                  {4, 91}}},
                      LayoutCase{"w100x20_all_fields",
                                 100,
                                 20,
                                 Settings(kAllFields),
                                 k094137,
                                 99.0f / 86.0f,
                                 0,
                                 0,
                                 0,
                                 {{0, 0},
                                  {7, 6},
                                  {D, 11},
                                  {0, 16},
                                  {5, 23},
                                  {D, 27},
                                  {2, 32},
                                  {0, 39},
                                  {2, 46},
                                  {4, 52},
                                  {0, 63},
                                  {9, 70},
                                  {C, 74},
                                  {4, 79},
                                  {1, 86},
                                  {3, 93, true},
                                  {7, 96, true}}},
                      LayoutCase{"w100x20_day_and_year_one_dash",
                                 100,
                                 20,
                                 Settings(SHOW_DAY | SHOW_YEAR),
                                 kNewYearsEve,
                                 2.375f,
                                 0,
                                 0,
                                 1,
                                 {{3, 0}, {1, 14}, {D, 23}, {2, 33}, {0, 47}, {2, 61}, {4, 76}}},
                      LayoutCase{"w100x20_hour_and_second_no_colon",
                                 100,
                                 20,
                                 Settings(SHOW_HOUR | SHOW_SECOND),
                                 kNewYearsEve,
                                 2.375f,
                                 0,
                                 0,
                                 1,
                                 {{2, 0}, {3, 14}, {5, 28, true}, {9, 35, true}}}),
    testnames::caseName);

// The extents are one less than the window's size, 399 by 59. The unit is the smaller of 399/86 =
// 4.64 and 59/8 = 7.375, so the width decides here; in the 100 by 20 case with day and year the
// height does, with 19/8 = 2.375 against 99/36 = 2.75.
TEST(ClockLayoutFitTest, WideWindowFitsByWidth) {
    const ClockLayout l = LayoutClock(Settings(kAllFields), 400, 60, k094137);
    EXPECT_EQ(l.fit.rowHeight, 8.0f);
    EXPECT_EQ(l.fit.rowWidth, 86.0f);
    EXPECT_EQ(l.fit.w, 399);
    EXPECT_EQ(l.fit.h, 59);
    EXPECT_EQ(l.fit.fitted, static_cast<float>(399.0 / 86.0));
    EXPECT_EQ(l.fit.halfUnit, static_cast<float>(static_cast<double>(399.0f / 86.0f) / 2.0));
}

// Two half-size digits, each 2 units wide and 3 apart, make a row 5 wide. With no full digit
// beside them the row is 4 high instead of 8, so seconds alone can grow larger.
TEST(ClockLayoutFitTest, SecondsAloneUseHalfHeightRow) {
    const ClockLayout l = LayoutClock(Settings(SHOW_SECOND), 50, 50, k094137);
    EXPECT_EQ(l.fit.rowHeight, 4.0f);
    EXPECT_EQ(l.fit.rowWidth, 5.0f);
}

// Vertices that the worked examples quote for glyphs placed by the layout.
struct PlacedOutlineCase {
    const char* name;
    LONG width, height;
    ClockSettings settings;
    // Counts places in the row, dashes and colon included. In the rows with all fields, 15 is the
    // 3 of second 37; in an even second the colon is gone and the same index would be the last
    // digit.
    std::size_t glyphIndex;
    LONG segment;
    std::vector<Pt> expected;
};

void PrintTo(const PlacedOutlineCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacedOutlineTest : public ::testing::TestWithParam<PlacedOutlineCase> {};

TEST_P(PlacedOutlineTest, OutlineOfPlacedGlyph) {
    const PlacedOutlineCase& c = GetParam();
    const ClockLayout l = LayoutClock(c.settings, c.width, c.height, k094137);
    ASSERT_LT(c.glyphIndex, l.row.count);
    const PlacedGlyph& g = l.row.glyphs[c.glyphIndex];
    // Makes sure that the glyph really has this segment. Otherwise the case would compare an
    // outline which the glyph does not use.
    ASSERT_NE(GlyphTable[g.glyph] & (1 << c.segment), 0);
    const SegmentOutline o = ComputeSegmentOutline(g.pen, g.unit, c.segment, g.inset);
    EXPECT_EQ(ToPts(o.points, o.count), c.expected);
}

// The outlines are closed: the last vertex repeats the first, so the middle segment's six corners
// need seven points. Y grows upwards from the pen. For the half-size 3 at pen (375, 0) with unit
// 2.32, the top lies at 8 units, 18.56, so 18, and the middle at 4 units, 9.28, so 9.
INSTANTIATE_TEST_SUITE_P(
    Examples, PlacedOutlineTest,
    ::testing::Values(
        PlacedOutlineCase{"half_size_3_top",
                          400,
                          60,
                          Settings(kAllFields),
                          15,
                          SEG_TOP,
                          {{377, 18}, {379, 16}, {380, 16}, {382, 18}, {377, 18}}},
        PlacedOutlineCase{"half_size_3_middle",
                          400,
                          60,
                          Settings(kAllFields),
                          15,
                          SEG_MIDDLE,
                          {{377, 9}, {378, 10}, {381, 10}, {382, 9}, {381, 8}, {378, 8}, {377, 9}}},
        PlacedOutlineCase{"colon_lower_dot",
                          120,
                          40,
                          Settings(SHOW_HOUR | SHOW_MINUTE, 50, HALIGN_CENTER, VALIGN_CENTER),
                          2,
                          SEG_LOWER_DOT,
                          {{58, 13}, {59, 14}, {59, 15}, {58, 16}, {57, 15}, {57, 14}, {58, 13}}}),
    testnames::caseName);

// The fields are chosen by the low six bits. None of these values sets one of them, so even the
// last, with its 26 high bits set, must give an empty row.
TEST(ClockLayoutEmptyTest, NoFieldsMeansNothingToDraw) {
    for (ULONG appearance : {0x00u, 0x40u, 0x80u, 0xFFFFFFC0u}) {
        const ClockLayout l = LayoutClock(Settings(appearance), 400, 60, k094137);
        EXPECT_FALSE(l.fit.drawable) << appearance;
        EXPECT_EQ(l.row.count, 0u) << appearance;
    }
}

TEST(ClockLayoutEmptyTest, HighBitsAreIgnored) {
    const ClockLayout plain = LayoutClock(Settings(SHOW_HOUR | SHOW_MINUTE), 120, 40, k094137);
    // The same two fields with each higher bit set as well. The reading has an odd second, so the
    // colon is part of the comparison, and the counts must match before the rows are indexed side
    // by side.
    const ClockLayout high =
        LayoutClock(Settings(SHOW_HOUR | SHOW_MINUTE | 0xFFFFFFC0u), 120, 40, k094137);
    ASSERT_EQ(high.row.count, plain.row.count);
    for (std::size_t i = 0; i < plain.row.count; ++i) {
        EXPECT_EQ(high.row.glyphs[i].glyph, plain.row.glyphs[i].glyph);
        EXPECT_EQ(high.row.glyphs[i].pen.x, plain.row.glyphs[i].pen.x);
    }
}

} // namespace
