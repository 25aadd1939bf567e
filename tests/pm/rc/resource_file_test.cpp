// The resource file that the generator writes into a module.
#include "resource_file.h"
#include "support/little_endian.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceFile, DirectoryAndAlignedData) {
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

} // namespace
