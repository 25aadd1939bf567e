/*
 * Checks the arithmetic behind the glyphs without any drawing: the vertices computed for a
 * segment, the thickness they are built from and the masks that pick a glyph's segments. Outlines
 * are converted to plain points and compared exactly, in order, including the repeated closing
 * vertex. The units are chosen to show whole coordinates, truncated fractions and shapes that lose
 * their area.
 */
#include "outline_matchers.h"
#include "segment_font.h"
#include "segment_outline.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An empty expected list stands for a segment number that yields no vertices.
struct OutlineCase {
    const char* name;
    float unit;
    POINTL origin;
    LONG inset;
    LONG segment;
    std::vector<Pt> expected;
};

void PrintTo(const OutlineCase& c, std::ostream* os) {
    *os << c.name;
}

class SegmentOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

// Comparing through o.count also checks the number of vertices: four corners plus the closing
// point for a bar, six plus the closing point for the middle and the dots.
TEST_P(SegmentOutlineTest, VerticesAreExact) {
    const OutlineCase& c = GetParam();
    const SegmentOutline o = ComputeSegmentOutline(c.origin, c.unit, c.segment, c.inset);
    EXPECT_EQ(ToPts(o.points, o.count), c.expected);
}

const float k49 = 4.9f;

// At unit 3 the grid falls on whole pixels, so these cases show the shapes without rounding. The
// upper right bar runs from the middle, 17 + 1 = 18, to the top, 29 - 1 = 28. Its inner side is 2
// to the left, at x 20, and 2 shorter at either end.
INSTANTIATE_TEST_SUITE_P(
    Unit3, SegmentOutlineTest,
    ::testing::Values(
        OutlineCase{"top", 3.0f, {10, 5}, 1, 0, {{11, 29}, {13, 27}, {19, 27}, {21, 29}, {11, 29}}},
        OutlineCase{
            "upper_right", 3.0f, {10, 5}, 1, 1, {{22, 18}, {20, 20}, {20, 26}, {22, 28}, {22, 18}}},
        OutlineCase{
            "lower_right", 3.0f, {10, 5}, 1, 2, {{22, 6}, {20, 8}, {20, 14}, {22, 16}, {22, 6}}},
        OutlineCase{"bottom", 3.0f, {10, 5}, 1, 3, {{11, 5}, {13, 7}, {19, 7}, {21, 5}, {11, 5}}},
        OutlineCase{
            "lower_left", 3.0f, {10, 5}, 1, 4, {{10, 6}, {12, 8}, {12, 14}, {10, 16}, {10, 6}}},
        OutlineCase{
            "upper_left", 3.0f, {10, 5}, 1, 5, {{10, 18}, {12, 20}, {12, 26}, {10, 28}, {10, 18}}},
        OutlineCase{"middle",
                    3.0f,
                    {10, 5},
                    1,
                    6,
                    {{11, 17}, {12, 18}, {20, 18}, {21, 17}, {20, 16}, {12, 16}, {11, 17}}},
        OutlineCase{"lower_dot",
                    3.0f,
                    {10, 5},
                    1,
                    7,
                    {{16, 11}, {17, 12}, {17, 13}, {16, 14}, {15, 13}, {15, 12}, {16, 11}}},
        OutlineCase{"upper_dot",
                    3.0f,
                    {10, 5},
                    1,
                    8,
                    {{16, 20}, {17, 21}, {17, 22}, {16, 23}, {15, 22}, {15, 21}, {16, 20}}}),
    testnames::caseName);

// Half units make truncation visible. The lower dot spans y 2 * 2.5 = 5 to 3 * 2.5 = 7.5, cut to
// 7. Its shoulders at 5 + 1 and 7 - 1 meet at 6, so side vertices repeat and the hexagon becomes a
// diamond. The upper dot runs from 12.5, cut to 12, up to 15 and keeps its sides.
INSTANTIATE_TEST_SUITE_P(
    Unit2_5, SegmentOutlineTest,
    ::testing::Values(
        OutlineCase{"top", 2.5f, {0, 0}, 1, 0, {{1, 20}, {3, 18}, {7, 18}, {9, 20}, {1, 20}}},
        OutlineCase{"middle",
                    2.5f,
                    {0, 0},
                    1,
                    6,
                    {{1, 10}, {2, 11}, {8, 11}, {9, 10}, {8, 9}, {2, 9}, {1, 10}}},
        OutlineCase{"lower_dot_diamond",
                    2.5f,
                    {0, 0},
                    1,
                    7,
                    {{5, 5}, {6, 6}, {6, 6}, {5, 7}, {4, 6}, {4, 6}, {5, 5}}},
        OutlineCase{"upper_dot",
                    2.5f,
                    {0, 0},
                    1,
                    8,
                    {{5, 12}, {6, 13}, {6, 14}, {5, 15}, {4, 14}, {4, 13}, {5, 12}}}),
    testnames::caseName);

// Covers a fractional unit away from the origin: x is 29 + 19.6 = 48.6, cut to 48. The upright
// from 13 to 24 is one pixel shorter than the one from 32 to 44, which comes from truncating the
// middle at 28.6.
INSTANTIATE_TEST_SUITE_P(
    Unit4_9Glyph7, SegmentOutlineTest,
    ::testing::Values(
        OutlineCase{"top", k49, {29, 9}, 4, 0, {{33, 48}, {37, 44}, {40, 44}, {44, 48}, {33, 48}}},
        OutlineCase{
            "upper_right", k49, {29, 9}, 4, 1, {{48, 32}, {44, 36}, {44, 40}, {48, 44}, {48, 32}}},
        OutlineCase{
            "lower_right", k49, {29, 9}, 4, 2, {{48, 13}, {44, 17}, {44, 20}, {48, 24}, {48, 13}}}),
    testnames::caseName);

// Row 9 exists but has no shape, so its three vertices stay at the pen. Rows 16 and -1 are outside
// the table and must give a count of zero instead of reading beyond it.
INSTANTIATE_TEST_SUITE_P(
    Collapse, SegmentOutlineTest,
    ::testing::Values(
        OutlineCase{
            "unit1_5_top", 1.5f, {0, 0}, 0, 0, {{0, 12}, {0, 12}, {6, 12}, {6, 12}, {0, 12}}},
        OutlineCase{"unused_row_is_spine_only", 3.0f, {10, 5}, 1, 9, {{10, 5}, {10, 5}, {10, 5}}},
        OutlineCase{"row_outside_table", 3.0f, {10, 5}, 1, 16, {}},
        OutlineCase{"negative_row", 3.0f, {10, 5}, 1, -1, {}}),
    testnames::caseName);

// oneSided is the depth of a bar that grows inward from the cell's edge; twoSided is the reach to
// either side of a centre line, as in the middle bar and the dots.
struct ThicknessCase {
    float unit;
    LONG oneSided;
    LONG twoSided;
};

void PrintTo(const ThicknessCase& c, std::ostream* os) {
    *os << "unit " << c.unit;
}

class ThicknessTest : public ::testing::TestWithParam<ThicknessCase> {};

// The full thickness is even, so its half is exact and a two-sided segment is as thick as a
// one-sided one.
TEST_P(ThicknessTest, EvenAndHalvedForTwoSides) {
    const ThicknessCase& c = GetParam();
    EXPECT_EQ(SegmentThickness(c.unit, false), c.oneSided) << "unit " << c.unit;
    EXPECT_EQ(SegmentThickness(c.unit, true), c.twoSided) << "unit " << c.unit;
}

// The values follow from halving, truncating toward zero and doubling: 5.9 gives 2.95, then 2,
// then 4, and -3 gives -1, then -2. Below 2 nothing is left. A huge unit stops at the largest even
// LONG, 2147483646.
INSTANTIATE_TEST_SUITE_P(Table, ThicknessTest,
                         ::testing::Values(ThicknessCase{0.0f, 0, 0}, ThicknessCase{1.5f, 0, 0},
                                           ThicknessCase{1.99f, 0, 0}, ThicknessCase{2.0f, 2, 1},
                                           ThicknessCase{3.0f, 2, 1}, ThicknessCase{3.99f, 2, 1},
                                           ThicknessCase{4.0f, 4, 2}, ThicknessCase{5.0f, 4, 2},
                                           ThicknessCase{5.9f, 4, 2}, ThicknessCase{-3.0f, -2, -1},
                                           ThicknessCase{1e30f, 2147483646, 1073741823}),
                         testnames::caseName);

// Bit n of a mask lights row n. The mask 0x5B for a 2 has bits 0, 1, 3, 4 and 6: top, upper right,
// bottom, lower left and middle. Bits above 8 would select rows without a shape.
TEST(GlyphTableTest, MasksUseOnlyTheNineSegmentRows) {
    const LONG expected[GLYPH_COUNT] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,  0x6D,
                                        0x7D, 0x07, 0x7F, 0x6F, 0x180, 0x40};
    for (LONG g = 0; g < GLYPH_COUNT; ++g) {
        EXPECT_EQ(GlyphTable[g], expected[g]) << "glyph " << g;
        EXPECT_EQ(GlyphTable[g] & ~0x1FF, 0) << "glyph " << g;
    }
}

} // namespace
