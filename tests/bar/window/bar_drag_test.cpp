// The grip dragged: the bar follows the pointer by as far as it went since
// the button went down, and its grip stays on the screen. Exact device pixels.
#include "bar_drag.h"
#include "support/pm_equality.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace barhost;

std::ostream& operator<<(std::ostream& out, const POINTL& p) {
    return out << "(" << p.x << "," << p.y << ")";
}

namespace {

constexpr SIZEL kScreen{1000, 800};

// A floating bar: 200 by 30, its grip the first 8 pixels.
BarGeometry rowBar() {
    BarGeometry g;
    g.size = SIZEL{200, 30};
    g.grip = RECTL{0, 0, 8, 30};
    return g;
}

// A side bar: 30 by 300, its grip the top 8 pixels.
BarGeometry stackBar() {
    BarGeometry g;
    g.vertical = true;
    g.size = SIZEL{30, 300};
    g.grip = RECTL{0, 292, 30, 300};
    return g;
}

TEST(BarDrag, ActiveFromPressToRelease) {
    BarDrag drag;
    EXPECT_FALSE(drag.active());
    drag.press(POINTL{100, 700}, POINTL{50, 690});
    EXPECT_TRUE(drag.active());
    drag.release();
    EXPECT_FALSE(drag.active());
}

TEST(BarDrag, TheBarMovesAsFarAsThePointer) {
    BarDrag drag;
    drag.press(POINTL{100, 700}, POINTL{50, 690});
    EXPECT_EQ(drag.follow(POINTL{100, 700}, rowBar(), kScreen), (POINTL{50, 690}));
    EXPECT_EQ(drag.follow(POINTL{130, 650}, rowBar(), kScreen), (POINTL{80, 640}));
    // From where the button went down, not from the last move.
    EXPECT_EQ(drag.follow(POINTL{130, 650}, rowBar(), kScreen), (POINTL{80, 640}));
    EXPECT_EQ(drag.follow(POINTL{90, 710}, rowBar(), kScreen), (POINTL{40, 700}));
}

TEST(BarDrag, ANewPressStartsFromTheNewPlace) {
    BarDrag drag;
    drag.press(POINTL{100, 700}, POINTL{50, 690});
    drag.release();
    drag.press(POINTL{300, 400}, POINTL{280, 390});
    EXPECT_EQ(drag.follow(POINTL{310, 380}, rowBar(), kScreen), (POINTL{290, 370}));
}

TEST(BarDrag, TheGripStaysOnTheScreen) {
    BarDrag drag;
    drag.press(POINTL{100, 700}, POINTL{50, 690});
    // Past the left and bottom edges: the grip's corner stops at 0.
    EXPECT_EQ(drag.follow(POINTL{-500, -200}, rowBar(), kScreen), (POINTL{0, 0}));
    // Past the right and top edges: the rest of the bar may go off the screen.
    EXPECT_EQ(drag.follow(POINTL{2000, 900}, rowBar(), kScreen), (POINTL{992, 770}));
}

TEST(BarDrag, ASideBarKeepsItsGripAtTheTopOnTheScreen) {
    BarDrag drag;
    drag.press(POINTL{15, 795}, POINTL{0, 500});
    // Dragged down past the bottom: the bar goes below it, its grip does not.
    EXPECT_EQ(drag.follow(POINTL{15, -100}, stackBar(), kScreen), (POINTL{0, -292}));
    EXPECT_EQ(drag.follow(POINTL{1500, 795}, stackBar(), kScreen), (POINTL{970, 500}));
}

// Two monitors side by side, the second lower: the grip goes anywhere on
// either, never into the corner of their box that neither shows.
const std::vector<RECTL> kTwoMonitors{{0, 0, 1000, 800}, {1000, -200, 2000, 600}};

TEST(BarDrag, TheGripGoesOntoAnyMonitor) {
    BarDrag drag;
    drag.press(POINTL{100, 700}, POINTL{50, 690});
    EXPECT_EQ(drag.follow(POINTL{1500, 300}, rowBar(), kTwoMonitors), (POINTL{1450, 290}));
    EXPECT_EQ(drag.follow(POINTL{1500, -400}, rowBar(), kTwoMonitors), (POINTL{1450, -200}));
    // Above the second, beside the first: held at the second's top.
    EXPECT_EQ(drag.follow(POINTL{1500, 750}, rowBar(), kTwoMonitors), (POINTL{1450, 570}));
    // Past both on the right.
    EXPECT_EQ(drag.follow(POINTL{2500, 300}, rowBar(), kTwoMonitors), (POINTL{1992, 290}));
}

} // namespace
