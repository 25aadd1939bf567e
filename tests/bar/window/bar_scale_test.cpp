// The bar at twice the scale (QT_SCALE_FACTOR=2): the settings' logical
// pixels make twice the device pixels, and each clock's face is painted at
// that size, so the screen shows it pixel for pixel.
#include "bar_fixture.h"

#include "pm/pmwin.h"
#include "pm/pmx_qt.h"
#include "support/image_printers.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace barhost;
using namespace bartest;

namespace {

class ScaleTwo : public testing::Environment {
  public:
    void SetUp() override { qputenv("QT_SCALE_FACTOR", "2"); } // before Qt starts
};
testing::Environment* const scaleTwo = testing::AddGlobalTestEnvironment(new ScaleTwo);

std::vector<LONG> place(const SWP& s) {
    return {s.x, s.y, s.cx, s.cy};
}

// A 300-wide clock: (8 + 300) * 2 = 616 device pixels fit the screen's 800.
TEST_F(BarFixture, LogicalSizesMakeTwiceTheDevicePixels) {
    BarWindow& bar = show(clocksOf({{300, 60}}));
    EXPECT_EQ(pmx::screenScale(), 2.0);
    EXPECT_EQ(place(placeOf(bar.hwnd())).back(), 120);
    EXPECT_EQ(placeOf(bar.hwnd()).cx, 616);
    EXPECT_EQ(place(placeOf(clock(0))), (std::vector<LONG>{16, 0, 600, 120}));
    EXPECT_EQ(pmx::windowWidget(bar.hwnd())->size(), QSize(308, 60)); // what Qt counts
}

TEST_F(BarFixture, FaceIsPaintedAtDeviceResolution) {
    show(clocksOf({{300, 60}}));
    const QImage face = pmx::windowImage(clock(0)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(face.size(), QSize(600, 120));
    const QImage screen = shot();
    ASSERT_EQ(screen.size(), QSize(616, 120));
    EXPECT_EQ(screen.copy(16, 0, 600, 120), face);
}

TEST_F(BarFixture, ASizeSetInTheDialogIsLogical) {
    BarWindow& bar = show(clocksOf({{400, 60}}));
    bar.setClockSize(0, 150, 25);
    EXPECT_EQ(place(placeOf(clock(0))), (std::vector<LONG>{16, 0, 300, 50}));
    EXPECT_EQ(bar.currentConfig().clocks[0].width, 150);
}

} // namespace
