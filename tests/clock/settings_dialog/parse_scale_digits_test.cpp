// The scale field's reading: white space, one sign, digits, and nothing more.
#include "parse_scale_digits.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Case {
    const char* text;
    LONG expected;
};

// Google Test finds this by argument lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << testnames::quoted(c.text);
}

class ParseScaleDigitsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseScaleDigitsTest, ReadsAsTheConversionDoes) {
    const Case& c = GetParam();
    EXPECT_EQ(ParseScaleDigits(c.text, 8), c.expected) << "text '" << c.text << "'";
}

// White space and the sign use up the eight characters too: seven blanks and a 1 read as 1, but
// with eight blanks the 1 is never reached and the result is 0. Text without digits gives 0 as
// well, so the result alone cannot tell it from a typed 0.
const Case kCases[] = {
    {"7", 7},
    {" 7", 7},
    {"\t\n\v\f\r 7", 7},
    {"+7", 7},
    {"007", 7},
    {"7%", 7},
    {"50abc", 50},
    {"100", 100},
    {"0", 0},
    {"101", 101},
    {"abc", 0},
    {"", 0},
    {"+", 0},
    {"-", 0},
    {"+-5", 0},
    {" +", 0},
    {"-5", -5},
    {"-0", 0},
    {"--5", 0},
    {"5 6", 5},
    {"99999999", 99999999},
    {"-9999999", -9999999},
    {"-99999999", -9999999}, // the eighth character ends it
    {"000000001", 0},        // the ninth character is beyond the eight that count
    {"       1", 1},
    {"        1", 0},
    {"1e2", 1},
    {"0x10", 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, ParseScaleDigitsTest, ::testing::ValuesIn(kCases),
                         testnames::spelledField(&Case::text));

// The array has no closing NUL, so the length alone ends the reading: of 1234 the first two digits
// count.
TEST(ParseScaleDigits, StopsAtTheLengthEvenWithoutANul) {
    const char text[] = {'1', '2', '3', '4'};
    EXPECT_EQ(ParseScaleDigits(text, 2), 12);
}

// In 32 bits, -100 is 0x100000000 - 0x64 = 0xFFFFFF9C.
TEST(ParseScaleDigits, ANegativeTextIsTwosComplementOfItsDigits) {
    EXPECT_EQ(static_cast<ULONG>(ParseScaleDigits("-1", 8)), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<ULONG>(ParseScaleDigits("-100", 8)), 0xFFFFFF9Cu);
}

} // namespace
