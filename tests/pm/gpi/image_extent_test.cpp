// A window's or memory PS's size comes from its caller unchecked: the image
// behind it stops at 8192 pixels each way instead of asking for gigabytes
// (a window of 23000 x 23000 took 2 GiB and many seconds to clear).
#include "support/pm_session.h"

#include "pm/pmgpi.h"
#include "pm/pmx_driver.h"
#include "pm/pmx_image.h"
#include "pm/pmx_surface.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

struct ExtentCase {
    const char* name;
    LONG cx, cy;
    int width, height; // of the image
};

using testnames::PrintTo; // a case prints as its own words

class ImageExtentTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(ImageExtentTest, TheImageStopsAtTheBound) {
    pmtest::initPm(pmx::DriverKind::Null);
    const ExtentCase& c = GetParam();
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Image, c.cx, c.cy);
    ASSERT_NE(hps, NULLHANDLE);
    RECTL all{0, 0, c.cx, c.cy};
    EXPECT_TRUE(WinFillRect(hps, &all, CLR_RED));
    const QImage img = pmx::memoryPSImage(hps);
    EXPECT_EQ(img.width(), c.width);
    EXPECT_EQ(img.height(), c.height);
    if (c.width > 0 && c.height > 0) {
        EXPECT_EQ(img.pixel(c.width - 1, 0), 0xFFFF0000u);
        EXPECT_EQ(img.pixel(0, c.height - 1), 0xFFFF0000u);
    }
    pmx::destroyMemoryPS(hps);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ImageExtentTest,
                         ::testing::Values(ExtentCase{"ordinary", 400, 60, 400, 60},
                                           ExtentCase{"at_the_bound", 8192, 2, 8192, 2},
                                           ExtentCase{"wide", 100000, 3, 8192, 3},
                                           ExtentCase{"tall", 2, 2147483647, 2, 8192},
                                           // An image without width has no rows either.
                                           ExtentCase{"negative_width", -5, 7, 0, 0}),
                         testnames::caseName);

} // namespace
