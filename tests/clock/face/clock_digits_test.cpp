// Clock readings beyond the fields' ranges: a digit position always shows a
// digit, the field's low one. Before, year 10000 put a colon and year 11000 a
// dash where the thousands belong, and 12000 and above left a gap.
#include "clock_layout.h"
#include "segment_font.h"
#include "shown_values.h"
#include "support/case_names.h"
#include "support/date_time.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct DigitsCase {
    const char* name;
    DATETIME reading;
    std::array<LONG, 8> date; // day, day, month, month, year x4 (dashes left out)
};

using testnames::PrintTo; // a case prints as its own words

DATETIME Reading(int year, int month, int day) {
    return pmtest::dateTime(year, month, day, 9, 41, 38);
}

class ClockDigitsTest : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(ClockDigitsTest, EveryDatePositionShowsADigit) {
    const DigitsCase& c = GetParam();
    const ClockSettings settings{CLOCKTYPE_CLOCK, 15, -1, 100, 1, 1, 0x07};
    const ClockLayout l = LayoutClock(settings, 400, 60, ClockValuesFromDateTime(c.reading));
    const std::array<LONG, 10> expected = {c.date[0],  c.date[1], GLYPH_DASH, c.date[2], c.date[3],
                                           GLYPH_DASH, c.date[4], c.date[5],  c.date[6], c.date[7]};
    ASSERT_EQ(l.row.count, expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(l.row.glyphs[i].glyph, expected[i]) << "glyph #" << i;
}

INSTANTIATE_TEST_SUITE_P(
    Readings, ClockDigitsTest,
    ::testing::Values(DigitsCase{"year_2024", Reading(2024, 5, 7), {0, 7, 0, 5, 2, 0, 2, 4}},
                      DigitsCase{"year_10000", Reading(10000, 1, 2), {0, 2, 0, 1, 0, 0, 0, 0}},
                      DigitsCase{"year_11999", Reading(11999, 12, 31), {3, 1, 1, 2, 1, 9, 9, 9}},
                      DigitsCase{"year_65535", Reading(65535, 1, 1), {0, 1, 0, 1, 5, 5, 3, 5}},
                      // A month or day byte above 127 reads as negative.
                      DigitsCase{
                          "month_200_day_255", Reading(2024, 200, 255), {0, 1, 5, 6, 2, 0, 2, 4}}),
    testnames::caseName);

} // namespace
