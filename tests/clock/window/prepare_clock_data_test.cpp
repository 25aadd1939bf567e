/*
 * Runs PrepareClockData over a table of settings and checks the whole block afterwards. A case
 * with display type 0 ends up with the defaults whatever its other fields held; with another type
 * a scale of 0 becomes 100 and the rest stays, negative values included. Each case copies its
 * input into a patterned block, keeps a snapshot, makes the call, then compares settings, host
 * area and handles byte by byte.
 */
#include "prepare_clock_data.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr ClockSettings kDefaults = {1, 15, -1, 100, 1, 1, 0x3F};

struct PrepareCase {
    const char* name;
    ClockSettings in;
    ClockSettings out;
};

void PrintTo(const PrepareCase& c, std::ostream* os) {
    *os << c.name;
}

bool Same(const ClockSettings& a, const ClockSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::vector<LONG> Words(const ClockSettings& s) {
    return {s.displayType,
            s.backColor,
            s.foreColor,
            s.scalePercent,
            s.hAlign,
            s.vAlign,
            static_cast<LONG>(s.appearance)};
}

class PrepareClockDataTest : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(PrepareClockDataTest, SettingsAndHostArea) {
    const PrepareCase& c = GetParam();
    ClockData block;
    // A non-zero pattern makes a stray write show up, even a write of zeros.
    std::memset(&block, 0xA5, sizeof block);
    block.settings = c.in;
    // Taken after the settings go in and before the call; the one expected change is patched into
    // it below, so the whole host area can be compared at once.
    ClockData before = block;

    PrepareClockData(&block);

    const ClockSettings got = block.settings;
    EXPECT_TRUE(Same(got, c.out)) << ::testing::PrintToString(Words(got)) << " vs "
                                  << ::testing::PrintToString(Words(c.out));
    const BYTE one[4] = {1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(block.hostArea + 410, one, 4), 0);
    // Nothing else in the block moves: host area around the word and both handles.
    std::memcpy(before.hostArea + 410, one, 4);
    EXPECT_EQ(std::memcmp(block.hostArea, before.hostArea, sizeof block.hostArea), 0);
    EXPECT_EQ(std::memcmp(&block.hwndMenu, &before.hwndMenu, 8), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrepareClockDataTest,
    ::testing::Values(
        PrepareCase{"type_0_takes_all_defaults", {0, 3, 4, 55, 3, 3, 0x07}, kDefaults},
        PrepareCase{"type_0_scale_0", {0, 0, 0, 0, 0, 0, 0}, kDefaults},
        PrepareCase{
            "type_2_scale_0_becomes_100", {2, 1, 2, 0, 2, 3, 0x21}, {2, 1, 2, 100, 2, 3, 0x21}},
        PrepareCase{"type_7_kept", {7, 1, 2, 40, 9, -3, 0x1FF}, {7, 1, 2, 40, 9, -3, 0x1FF}},
        PrepareCase{
            "type_minus_1_kept_scale_0_fixed", {-1, 1, 2, 0, 1, 1, 0}, {-1, 1, 2, 100, 1, 1, 0}},
        PrepareCase{"scale_250_kept", {1, 15, -1, 250, 1, 1, 0x3F}, {1, 15, -1, 250, 1, 1, 0x3F}},
        PrepareCase{"scale_minus_5_kept", {1, 15, -1, -5, 1, 1, 0x3F}, {1, 15, -1, -5, 1, 1, 0x3F}},
        PrepareCase{"appearance_0_kept", {1, 15, -1, 100, 1, 1, 0}, {1, 15, -1, 100, 1, 1, 0}}),
    testnames::caseName);

TEST(PrepareClockDataTest, NullBlockIsIgnored) {
    // There is nothing to assert: the test passes if the call returns.
    PrepareClockData(nullptr);
}

} // namespace
