/*
 * Checks how one DATETIME becomes the six shown fields, with no clock source involved: each row of
 * the table is converted once and compared field by field.
 */
#include "shown_values.h"
#include "support/case_names.h"
#include "support/date_time.h"

#include <gtest/gtest.h>

namespace {

// A time zone and a weekday are set in every reading, so a conversion that let either one shift
// the fields would fail.
DATETIME Reading(int y, int mo, int d, int h, int mi, int s, int hundredths = 0) {
    DATETIME dt = pmtest::dateTime(y, mo, d, h, mi, s, hundredths);
    dt.timezone = -60;
    dt.weekday = 2;
    return dt;
}

struct ClockCase {
    const char* name;
    DATETIME dt;
    LONG year;
    int month, day, hour, minute, second;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockValuesTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockValuesTest, FieldsOfOneReading) {
    const ClockCase& c = GetParam();
    const ShownValues v = ClockValuesFromDateTime(c.dt);
    EXPECT_EQ(v.year, c.year);
    EXPECT_EQ(v.month, c.month);
    EXPECT_EQ(v.day, c.day);
    EXPECT_EQ(v.hour, c.hour);
    EXPECT_EQ(v.minute, c.minute);
    EXPECT_EQ(v.second, c.second);
}

// Year 65535 must not turn into -1. Month and day end up in signed 8-bit fields: 200 becomes 200 -
// 256 = -56, and 255 becomes -1.
INSTANTIATE_TEST_SUITE_P(
    Table, ClockValuesTest,
    ::testing::Values(ClockCase{"hundredths_dropped", Reading(2024, 5, 7, 9, 41, 37, 50), 2024, 5,
                                7, 9, 41, 37},
                      ClockCase{"year_widened_unsigned", Reading(65535, 12, 31, 23, 59, 59), 65535,
                                12, 31, 23, 59, 59},
                      ClockCase{"month_above_127_wraps_signed", Reading(2024, 200, 255, 0, 0, 0),
                                2024, -56, -1, 0, 0, 0}),
    testnames::caseName);

} // namespace
