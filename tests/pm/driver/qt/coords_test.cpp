// The one place where y flips. Under the offscreen platform the ratio is 1.
#include "driver/qt/coords.h"
#include "support/pm_session.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <vector>

// Checks the conversions between PM's lower-left origin and Qt's upper-left one: a window's Qt top
// is parent height minus y minus its own height, here 50 - 5 - 8 = 37.
TEST(Coords, WindowRectHangsFromParentTopInQt) {
    pmtest::initPm();
    ASSERT_EQ(pm::qt::devicePixelRatio(), 1.0);
    EXPECT_EQ(pm::qt::toQtGeometry(10, 5, 20, 8, 50), QRect(10, 37, 20, 8));
    EXPECT_EQ(pm::qt::toQtGeometry(0, 0, 100, 50, 50), QRect(0, 0, 100, 50));
}

TEST(Coords, PixelRowsCountFromTheBottom) {
    pmtest::initPm();
    // Rows start at 0, so the flip is height - 1 - row: 40 - 1 - 0 = 39.
    EXPECT_EQ(pm::qt::toPmPoint(QPointF(3, 0), 40).y, 39);
    EXPECT_EQ(pm::qt::toPmPoint(QPointF(3, 39), 40).y, 0);
    EXPECT_EQ(pm::qt::toPmPoint(QPointF(3.7, 39.2), 40).x, 3);
}

TEST(Coords, DirtyRectCoversTheSamePixels) {
    pmtest::initPm();
    EXPECT_EQ(pm::qt::toQtRect(RECTL{2, 0, 5, 10}, 40), QRect(2, 30, 3, 10));
}

TEST(Coords, AQtPositionComesBackAsThePmPlace) {
    pmtest::initPm();
    // The window's own height is needed to find its lower edge: 50 - 37 - 8 = 5.
    const POINTL p = pm::qt::fromQtPosition(QPoint(10, 37), 8, 50);
    EXPECT_EQ((std::vector<LONG>{p.x, p.y}), (std::vector<LONG>{10, 5}));
    EXPECT_EQ(pm::qt::toQtGeometry(p.x, p.y, 20, 8, 50).topLeft(), QPoint(10, 37));
}
