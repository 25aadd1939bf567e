// The clock's resources as the generator packs them into the module.
#include "clock_resources.h"
#include "resource_file.h"
#include "support/little_endian.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockResourceFile, ClockResourcesAreMenuAndDialog1000) {
    const auto bytes = pmres::packResources(pmres::clockResources());
    ASSERT_EQ(le32(bytes, 4), 2u);
    EXPECT_EQ(le32(bytes, 8), 3u);     // RT_MENU
    EXPECT_EQ(le32(bytes, 12), 1000u); // ID_CLOCK_MENU
    EXPECT_EQ(le32(bytes, 20), 82u);
    EXPECT_EQ(le32(bytes, 24), 4u);    // RT_DIALOG
    EXPECT_EQ(le32(bytes, 28), 1000u); // ID_CLOCK_DIALOG
    EXPECT_EQ(le32(bytes, 36), 1211u);
    EXPECT_EQ(le32(bytes, 32) % 4, 0u);
    EXPECT_EQ(le16(bytes, le32(bytes, 32)), 1211u);
}

} // namespace
