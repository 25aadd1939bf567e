/*
 * Pins down how three parsers turn text into 32-bit and 64-bit numbers, mostly at the edges of
 * their ranges. A table of texts drives the exact-bits parser, one test per row, while the other
 * two are checked by direct calls. Refused text comes back as an empty result rather than as a
 * number.
 */
#include "number_words.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using barhost::parseUnsigned64;
using barhost::parseWord32;
using barhost::parseWordNumber;

namespace {

struct WordCase {
    const char* text;
    bool ok;
    // Compared only when ok is true; the refused rows carry 0 just to fill the field.
    std::uint32_t bits;
};

void PrintTo(const WordCase& c, std::ostream* os) {
    *os << testnames::quoted(c.text);
}

class Word32 : public testing::TestWithParam<WordCase> {};

TEST_P(Word32, ParsesExactBits) {
    const WordCase& c = GetParam();
    auto v = parseWord32(QString::fromUtf8(c.text));
    // Ends the row on a mismatch, so the value below is never read from an empty result.
    ASSERT_EQ(v.has_value(), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(*v, c.bits) << c.text;
    }
}

// Accepted decimals run from -2^31 to 2^32-1, and one step past either end is refused. The signed
// and unsigned readings overlap: -1 and 4294967295 both give 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Table, Word32,
    testing::Values(WordCase{"0", true, 0}, WordCase{"15", true, 15},
                    WordCase{"-1", true, 0xFFFFFFFFu}, WordCase{"-2", true, 0xFFFFFFFEu},
                    WordCase{"-2147483648", true, 0x80000000u}, WordCase{"-2147483649", false, 0},
                    WordCase{"4294967295", true, 0xFFFFFFFFu}, WordCase{"4294967296", false, 0},
                    WordCase{"0x3F", true, 0x3F}, WordCase{"0X3f", true, 0x3F},
                    WordCase{"0xFFFFFFFF", true, 0xFFFFFFFFu}, WordCase{"0x100000000", false, 0},
                    WordCase{"0x", false, 0}, WordCase{"", false, 0}, WordCase{"-", false, 0},
                    WordCase{"12a", false, 0}, WordCase{" 1", false, 0}, WordCase{"1 ", false, 0},
                    WordCase{"0xG1", false, 0}, WordCase{"+7", true, 7},
                    WordCase{"99999999999999999999999", false, 0}),
    testnames::spelledField(&WordCase::text));

TEST(Unsigned64, TakesTheWholeRangeAndNoSign) {
    EXPECT_EQ(parseUnsigned64("18446744073709551615"), 18446744073709551615ull);
    EXPECT_EQ(parseUnsigned64("0x100000001"), 0x100000001ull);
    EXPECT_FALSE(parseUnsigned64("18446744073709551616"));
    EXPECT_FALSE(parseUnsigned64("-1"));
}

// The number a word stands for, where a range is checked: decimal as written,
// hex as the signed word its bits make.
TEST(WordNumber, DecimalAsWrittenHexAsTheWord) {
    EXPECT_EQ(parseWordNumber("-2"), -2);
    EXPECT_EQ(parseWordNumber("+15"), 15);
    EXPECT_EQ(parseWordNumber("4294967295"), 4294967295ll);
    EXPECT_EQ(parseWordNumber("-2147483648"), -2147483648ll);
    // 0xFFFFFFFE is 4294967294 unsigned; less 2^32 it is -2, while the decimal 4294967295 above
    // stays positive.
    EXPECT_EQ(parseWordNumber("0xFFFFFFFE"), -2);
    EXPECT_EQ(parseWordNumber("0x7FFFFFFF"), 2147483647);
    EXPECT_FALSE(parseWordNumber("4294967296"));
    EXPECT_FALSE(parseWordNumber("0x100000000"));
    EXPECT_FALSE(parseWordNumber("1.5"));
}

} // namespace
