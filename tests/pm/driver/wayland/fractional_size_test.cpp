// A layer surface's buffers at the compositor's fractional scale: surface
// units times the scale (in 120ths), rounded half away from zero.
#include "driver/wayland/fractional_size.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using pm::wayland::deviceLength;

struct Row {
    uint32_t scale120;
    std::array<int32_t, 6> device; // for 1, 60, 61, 408, 1280 and 1920 units
};

constexpr std::array<int32_t, 6> kUnits{1, 60, 61, 408, 1280, 1920};

TEST(FractionalSize, EachScaleGivesItsDeviceLengths) {
    const std::array<Row, 5> table{{
        {120, {1, 60, 61, 408, 1280, 1920}},
        {150, {1, 75, 76, 510, 1600, 2400}},
        {180, {2, 90, 92, 612, 1920, 2880}},
        {210, {2, 105, 107, 714, 2240, 3360}},
        {240, {2, 120, 122, 816, 2560, 3840}},
    }};
    for (const Row& row : table)
        for (std::size_t i = 0; i < kUnits.size(); ++i)
            EXPECT_EQ(deviceLength(kUnits[i], row.scale120), row.device[i])
                << kUnits[i] << " units at " << row.scale120 << "/120";
}

TEST(FractionalSize, AHalfPixelGoesAwayFromZero) {
    EXPECT_EQ(deviceLength(1, 180), 2);   // 1.5
    EXPECT_EQ(deviceLength(3, 140), 4);   // 3.5
    EXPECT_EQ(deviceLength(5, 132), 6);   // 5.5
    EXPECT_EQ(deviceLength(7, 129), 8);   // 7.525
    EXPECT_EQ(deviceLength(-1, 180), -2); // a margin off the output's edge
}

TEST(FractionalSize, NoUnitsNoPixels) {
    EXPECT_EQ(deviceLength(0, 210), 0);
}

} // namespace
