// Settings and sizes that no dialog writes but a host may hand over: the
// layout must stay defined and give the exact values below.
#include "clock_layout.h"
#include "layout_fixtures.h"
#include "segment_font.h"
#include "segment_outline.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>

namespace {

const ShownValues k094137 = Values(2024, 5, 7, 9, 41, 37);

struct BadCase {
    const char* name;
    LONG width, height;
    ClockSettings settings;
    float unit;
    LONG x0, y0, inset;
    LONG firstPenX, lastPenX;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadLayoutTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLayoutTest, StaysDefinedAndExact) {
    const BadCase& c = GetParam();
    const ClockLayout l = LayoutClock(c.settings, c.width, c.height, k094137);
    ASSERT_TRUE(l.fit.drawable);
    EXPECT_EQ(l.fit.unit, c.unit);
    EXPECT_EQ(l.fit.x0, c.x0);
    EXPECT_EQ(l.fit.y0, c.y0);
    EXPECT_EQ(l.fit.inset, c.inset);
    ASSERT_EQ(l.row.count, 17u);
    EXPECT_EQ(l.row.glyphs[0].pen.x, c.firstPenX);
    EXPECT_EQ(l.row.glyphs[16].pen.x, c.lastPenX);
    // Every outline of every glyph is computable without overflow.
    for (std::size_t i = 0; i < l.row.count; ++i)
        for (LONG seg = 0; seg < 9; ++seg)
            (void)ComputeSegmentOutline(l.row.glyphs[i].pen, l.row.glyphs[i].unit, seg,
                                        l.row.glyphs[i].inset);
}

const float k400 = 399.0f / 86.0f;

INSTANTIATE_TEST_SUITE_P(
    Table, BadLayoutTest,
    ::testing::Values(
        // Zero is read as 100, as at window creation.
        BadCase{"scale_0", 400, 60, Settings(kAllFields, 0), k400, 0, 0, 2, 0, 389},
        BadCase{"scale_250_overflows_window", 400, 60, Settings(kAllFields, 250),
                static_cast<float>(k400 / 0.4), 0, 0, 5, 0, 974},
        BadCase{"scale_minus_5_mirrors_left", 400, 60, Settings(kAllFields, -5),
                static_cast<float>(k400 / -20.0), 0, 0, 0, 0, -19},
        // The row lies far off the window: x0 and the last pen x saturate.
        BadCase{"scale_int_min_centred", 400, 60,
                Settings(kAllFields, INT_MIN, HALIGN_CENTER, VALIGN_CENTER),
                static_cast<float>(k400 / (100.0 / INT_MIN)), INT_MAX, 398533053, -49816628,
                INT_MAX, INT_MIN},
        BadCase{"align_0_and_7_as_left_bottom", 400, 60, Settings(kAllFields, 100, 0, 7), k400, 0,
                0, 2, 0, 389},
        BadCase{"align_minus_1_as_left_bottom", 400, 60, Settings(kAllFields, 100, -1, INT_MIN),
                k400, 0, 0, 2, 0, 389},
        // A negative extent fits a negative unit; nothing it draws has area.
        BadCase{"window_0x0", 0, 0, Settings(kAllFields, 100, HALIGN_CENTER, VALIGN_CENTER),
                static_cast<float>(-1.0 / 8.0), 4, 0, 0, 4, -6},
        BadCase{"window_1x1", 1, 1, Settings(kAllFields, 100, HALIGN_RIGHT, VALIGN_TOP), 0.0f, 0, 0,
                0, 0, 0},
        BadCase{"window_30000", 30000, 30000,
                Settings(kAllFields, 100, HALIGN_CENTER, VALIGN_CENTER),
                static_cast<float>(29999.0 / 86.0), 0, 13604, 174, 0, 29301}),
    testnames::caseName);

TEST(BadLayoutTest, OutOfRangeValuesShowTheirLowDigits) {
    // A clock source may hand back fields beyond their ranges (here day -1,
    // month -56, year 65535): every digit position still shows a digit, the
    // field's low ones, never a dash, a colon or a gap.
    const ShownValues v = Values(65535, 200, 255, 255, 255, 255);
    const ClockLayout l = LayoutClock(Settings(kAllFields), 400, 60, v);
    const LONG expected[] = {0, 1, GLYPH_DASH, 5,           6, GLYPH_DASH, 5, 5, 3,
                             5, 5, 5,          GLYPH_COLON, 5, 5,          5, 5};
    ASSERT_EQ(l.row.count, std::size(expected));
    for (std::size_t i = 0; i < l.row.count; ++i)
        EXPECT_EQ(l.row.glyphs[i].glyph, expected[i]) << "glyph #" << i;
}

} // namespace
