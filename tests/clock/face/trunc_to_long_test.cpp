/*
 * Checks the conversion from double to LONG: fractions are dropped toward zero, values out of
 * range stop at the nearest limit, and NaN becomes 0.
 */
#include "support/case_names.h"
#include "trunc_to_long.h"

#include <gtest/gtest.h>

#include <iomanip>

#include <climits>
#include <limits>

namespace {

struct TruncCase {
    double in;
    LONG out;
};

// Twelve digits keep the cases near the limits apart; the default six would print 2147483646.9 and
// 2147483647.0 alike.
void PrintTo(const TruncCase& c, std::ostream* os) {
    *os << std::setprecision(12) << c.in;
}

class TruncToLongTest : public ::testing::TestWithParam<TruncCase> {};

TEST_P(TruncToLongTest, TowardZeroAndSaturating) {
    EXPECT_EQ(TruncToLong(GetParam().in), GetParam().out) << GetParam().in;
}

// 2147483646.9 is still in range and must lose only its fraction.
INSTANTIATE_TEST_SUITE_P(
    Table, TruncToLongTest,
    ::testing::Values(TruncCase{0.0, 0}, TruncCase{-0.00000095, 0}, TruncCase{1.999, 1},
                      TruncCase{-1.999, -1}, TruncCase{2147483646.9, 2147483646},
                      TruncCase{2147483647.0, INT_MAX}, TruncCase{1e12, INT_MAX},
                      TruncCase{-2147483648.0, INT_MIN}, TruncCase{-2147483648.5, INT_MIN},
                      TruncCase{-1e12, INT_MIN},
                      TruncCase{std::numeric_limits<double>::infinity(), INT_MAX},
                      TruncCase{-std::numeric_limits<double>::infinity(), INT_MIN},
                      TruncCase{std::numeric_limits<double>::quiet_NaN(), 0}),
    testnames::caseName);

} // namespace
