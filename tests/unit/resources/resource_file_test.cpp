// The resource file that the generator writes into a module.
#include "clock_resources.h"
#include "le.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceFile, DirectoryAndAlignedData) {
    // Data starts at 40: 8 header bytes plus two 16-byte entries. The first block's 3 bytes end at
    // 43, so one zero pads it to 44; the last block gets no padding.
    const auto bytes = pmres::packResources({{3, 7, {0xA1, 0xA2, 0xA3}}, {4, 9, {0xB1, 0xB2}}});
    // clang-format off
    const std::vector<std::uint8_t> expected{
        'P', 'M', 'R', 'S',   2, 0, 0, 0,
        3, 0, 0, 0,   7, 0, 0, 0,   40, 0, 0, 0,   3, 0, 0, 0,
        4, 0, 0, 0,   9, 0, 0, 0,   44, 0, 0, 0,   2, 0, 0, 0,
        0xA1, 0xA2, 0xA3, 0,   0xB1, 0xB2,
    };
    // clang-format on
    EXPECT_EQ(bytes, expected);
}

TEST(ResourceFile, ClockResourcesAreMenuAndDialog1000) {
    const auto bytes = pmres::packResources(pmres::clockResources());
    // Asserted, not expected, because the reads below assume two entries, at offsets 8 and 24.
    ASSERT_EQ(le32(bytes, 4), 2u);
    EXPECT_EQ(le32(bytes, 8), 3u);     // RT_MENU
    EXPECT_EQ(le32(bytes, 12), 1000u); // ID_CLOCK_MENU
    EXPECT_EQ(le32(bytes, 20), 82u);
    EXPECT_EQ(le32(bytes, 24), 4u);    // RT_DIALOG
    EXPECT_EQ(le32(bytes, 28), 1000u); // ID_CLOCK_DIALOG
    EXPECT_EQ(le32(bytes, 36), 1211u);
    EXPECT_EQ(le32(bytes, 32) % 4, 0u);
    // Follows the second entry's data offset; the dialog's first 16-bit word must equal its stored
    // length.
    EXPECT_EQ(le16(bytes, le32(bytes, 32)), 1211u);
}

} // namespace
