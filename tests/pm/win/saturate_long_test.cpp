// 64-bit sums of coordinates brought back to the nearest LONG.
#include "pm/saturate_long.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

struct SaturateCase {
    std::int64_t in;
    LONG out;
};

void PrintTo(const SaturateCase& c, std::ostream* os) {
    *os << c.in << " to " << c.out;
}

class SaturateToLongTest : public ::testing::TestWithParam<SaturateCase> {};

TEST_P(SaturateToLongTest, NearestLong) {
    EXPECT_EQ(SaturateToLong(GetParam().in), GetParam().out) << GetParam().in;
}

// Both limits are tried together with the first value beyond each, where a plain cut to 32 bits
// would flip the sign: 2147483648 would become INT_MIN. The final sum is 4294967294, which such a
// cut would turn into -2.
INSTANTIATE_TEST_SUITE_P(
    Table, SaturateToLongTest,
    ::testing::Values(SaturateCase{0, 0}, SaturateCase{-1, -1}, SaturateCase{2147483647LL, INT_MAX},
                      SaturateCase{2147483648LL, INT_MAX}, SaturateCase{-2147483648LL, INT_MIN},
                      SaturateCase{-2147483649LL, INT_MIN}, SaturateCase{INT64_MAX, INT_MAX},
                      SaturateCase{INT64_MIN, INT_MIN},
                      SaturateCase{2147483647LL + 2147483647LL, INT_MAX}),
    testnames::caseName);

// Fails the build, not the test run, if the function stops being constexpr.
static_assert(SaturateToLong(2147483648LL) == INT_MAX, "usable in constant expressions");

} // namespace
