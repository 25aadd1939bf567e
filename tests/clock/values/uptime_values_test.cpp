/*
 * Checks how a millisecond count is split into elapsed time, from zero up to the largest 32-bit
 * count and past its wrap. The fields hold whole units gone by, so month and day start at 0, not
 * 1.
 */
#include "shown_values.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace {

struct UptimeCase {
    ULONG ms;
    LONG year;
    int month, day, hour, minute, second;
};

void PrintTo(const UptimeCase& c, std::ostream* os) {
    *os << c.ms << " ms";
}

class UptimeTest : public ::testing::TestWithParam<UptimeCase> {};

TEST_P(UptimeTest, ElapsedCalendarFields) {
    const UptimeCase& c = GetParam();
    const ShownValues v = ComputeUptimeValues(c.ms);
    EXPECT_EQ(v.year, c.year);
    EXPECT_EQ(v.month, c.month);
    EXPECT_EQ(v.day, c.day);
    EXPECT_EQ(v.hour, c.hour);
    EXPECT_EQ(v.minute, c.minute);
    EXPECT_EQ(v.second, c.second);
}

// A month is 31 days here: 2678400000 ms is exactly 31 days and gives month 1, day 0. The largest
// count is 49 days 17:02:47, hence month 1, day 18. 2147483648 must be taken as unsigned.
INSTANTIATE_TEST_SUITE_P(
    Table, UptimeTest,
    ::testing::Values(
        UptimeCase{0u, 0, 0, 0, 0, 0, 0}, UptimeCase{999u, 0, 0, 0, 0, 0, 0},
        UptimeCase{59000u, 0, 0, 0, 0, 0, 59}, UptimeCase{60000u, 0, 0, 0, 0, 1, 0},
        UptimeCase{86399000u, 0, 0, 0, 23, 59, 59}, UptimeCase{86400000u, 0, 0, 1, 0, 0, 0},
        UptimeCase{2678399000u, 0, 0, 30, 23, 59, 59}, UptimeCase{2678400000u, 0, 1, 0, 0, 0, 0},
        UptimeCase{2147483648u, 0, 0, 24, 20, 31, 23}, UptimeCase{4294800000u, 0, 1, 18, 17, 0, 0},
        UptimeCase{4294967295u, 0, 1, 18, 17, 2, 47}, UptimeCase{183845000u, 0, 0, 2, 3, 4, 5}),
    testnames::caseName);

// The sum wraps to 0 in a 32-bit ULONG.
TEST(UptimeTest, WrapOfTheCountStartsAgainAtZero) {
    const ULONG last = 4294967295u;
    const ShownValues v = ComputeUptimeValues(last + 1u);
    EXPECT_EQ(v.day, 0);
    EXPECT_EQ(v.hour, 0);
    EXPECT_EQ(v.minute, 0);
    EXPECT_EQ(v.second, 0);
}

} // namespace
