// Room for the captions under named clocks, as exact device pixels: the
// clocks keep their sizes, the bar grows by the strips.
#include "caption_layout.h"

#include "bar_config_of.h"
#include "support/pm_printers.h"

#include <gtest/gtest.h>

using namespace barhost;

namespace {

std::vector<LONG> sides(const RECTL& r) {
    return {r.xLeft, r.yBottom, r.xRight, r.yTop};
}

using bartest::barOf;

using Rects = std::vector<std::vector<LONG>>;

Rects all(const std::vector<RECTL>& rects) {
    Rects out;
    for (const RECTL& r : rects)
        out.push_back(sides(r));
    return out;
}

TEST(CaptionLayout, NoCaptionNoStrip) {
    BarConfig c = barOf(DockEdge::Floating, {{100, 40}, {60, 20}});
    const BarGeometry plain = layoutBar(c, 1.0);
    const BarGeometry g = layoutBarWithCaptions(c, 1.0);
    EXPECT_EQ(g.size.cx, plain.size.cx);
    EXPECT_EQ(g.size.cy, plain.size.cy);
    EXPECT_EQ(all(g.clocks), all(plain.clocks));
    EXPECT_TRUE(g.captions.empty());
}

// In a row: one strip along the bottom; every clock moves up by it, and each
// named clock has its caption right under it, as wide as it.
TEST(CaptionLayout, RowGrowsByOneStrip) {
    BarConfig c = barOf(DockEdge::Floating, {{100, 40}, {60, 20}, {50, 40}});
    c.clocks[1].label = "Home";
    c.clocks[2].timeZone = "Asia/Tokyo";
    const BarGeometry g = layoutBarWithCaptions(c, 1.0);
    EXPECT_EQ(g.size.cx, 8 + 100 + 2 + 60 + 2 + 50);
    EXPECT_EQ(g.size.cy, 40 + 14);
    EXPECT_EQ(sides(g.grip), (std::vector<LONG>{0, 0, 8, 54}));
    EXPECT_EQ(all(g.clocks), (Rects{{8, 14, 108, 54}, {110, 24, 170, 44}, {172, 14, 222, 54}}));
    EXPECT_EQ(all(g.captions), (Rects{{0, 0, 0, 0}, {110, 10, 170, 24}, {172, 0, 222, 14}}));
    // The grip's marks stay in the middle of the grip.
    ASSERT_EQ(g.dots.size(), 4u);
    EXPECT_EQ(sides(g.dots[0]), (std::vector<LONG>{3, 17, 5, 19}));
}

// In a stack: a strip under each named clock; the clocks below move down by it.
TEST(CaptionLayout, StackGrowsByEachStrip) {
    BarConfig c = barOf(DockEdge::Left, {{100, 40}, {100, 30}, {100, 20}});
    c.clocks[0].label = "One";
    c.clocks[1].label = "Two";
    const BarGeometry g = layoutBarWithCaptions(c, 1.0);
    EXPECT_EQ(g.size.cx, 100);
    EXPECT_EQ(g.size.cy, 8 + 40 + 2 + 30 + 2 + 20 + 2 * 14);
    const LONG top = g.size.cy;
    EXPECT_EQ(sides(g.grip), (std::vector<LONG>{0, top - 8, 100, top}));
    EXPECT_EQ(all(g.clocks), (Rects{{0, top - 48, 100, top - 8},
                                    {0, top - 94, 100, top - 64},
                                    {0, top - 130, 100, top - 110}}));
    EXPECT_EQ(all(g.captions),
              (Rects{{0, top - 62, 100, top - 48}, {0, top - 108, 100, top - 94}, {0, 0, 0, 0}}));
    EXPECT_EQ(top - 130, 0);
}

// At twice the scale the strip is twice as high.
TEST(CaptionLayout, StripFollowsTheScale) {
    BarConfig c = barOf(DockEdge::Floating, {{100, 40}});
    c.clocks[0].label = "x";
    const BarGeometry g = layoutBarWithCaptions(c, 2.0);
    EXPECT_EQ(all(g.clocks), (Rects{{16, 28, 216, 108}}));
    EXPECT_EQ(all(g.captions), (Rects{{16, 0, 216, 28}}));
}

// A bar that must fit its screen keeps room for the strip: clocks shown
// smaller, the whole bar as high as the screen.
TEST(CaptionLayout, TheStripIsTakenFromTheRoomFirst) {
    BarConfig c = barOf(DockEdge::Floating, {{100, 100}});
    c.clocks[0].label = "x";
    const BarGeometry g = layoutBarWithCaptions(c, 1.0, SIZEL{800, 64});
    EXPECT_TRUE(g.shrunk);
    EXPECT_EQ(g.size.cy, 64);
    EXPECT_EQ(all(g.clocks), (Rects{{8, 14, 58, 64}}));
    EXPECT_EQ(all(g.captions), (Rects{{8, 0, 58, 14}}));
}

TEST(CaptionLayout, WhichClocksHaveACaption) {
    BarConfig c = barOf(DockEdge::Floating, {{1, 1}, {1, 1}, {1, 1}});
    c.clocks[1].timeZone = "America/New_York";
    c.clocks[2].label = "Mine";
    EXPECT_EQ(captionedClocks(c), (std::vector<bool>{false, true, true}));
}

} // namespace
