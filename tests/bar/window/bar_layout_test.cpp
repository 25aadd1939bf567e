// The bar's geometry: where the grip and each clock go, where the bar goes on
// its screen and what a docked bar reserves, as exact device pixels.
#include "bar_layout.h"
#include "support/pm_equality.h"

#include "bar_config_of.h"
#include "support/case_names.h"
#include "support/pm_printers.h"
#include <gtest/gtest.h>

#include <ostream>

using namespace barhost;

namespace {

using bartest::barOf;

struct LayoutCase {
    const char* name;
    BarConfig config;
    double scale;
    SIZEL size;
    RECTL grip;
    std::vector<RECTL> clocks;
};

using testnames::PrintTo; // a case prints as its own words

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesGripAndClocks) {
    const LayoutCase& c = GetParam();
    BarGeometry g = layoutBar(c.config, c.scale);
    EXPECT_EQ(g.size.cx, c.size.cx);
    EXPECT_EQ(g.size.cy, c.size.cy);
    EXPECT_EQ(g.grip, c.grip);
    EXPECT_EQ(g.clocks, c.clocks);
}

const BarConfig kThree = barOf(DockEdge::Floating, {{100, 40}, {60, 20}, {80, 40}});

INSTANTIATE_TEST_SUITE_P(
    Bar, Layout,
    testing::Values(
        // Thin clocks: the bar is as thick as its grip is long, the clock centred.
        LayoutCase{"ThinnerThanTheGrip",
                   barOf(DockEdge::Floating, {{100, 1}}),
                   1.0,
                   {108, 8},
                   {0, 0, 8, 8},
                   {{8, 3, 108, 4}}},
        LayoutCase{"AThinStack",
                   barOf(DockEdge::Left, {{3, 40}}),
                   1.0,
                   {8, 48},
                   {0, 40, 8, 48},
                   {{2, 0, 5, 40}}},
        // A row: grip 8, gaps of 2, the 20-high clock centred in the 40-high bar.
        LayoutCase{"Row",
                   kThree,
                   1.0,
                   {252, 40},
                   {0, 0, 8, 40},
                   {{8, 0, 108, 40}, {110, 10, 170, 30}, {172, 0, 252, 40}}},
        LayoutCase{"RowAtScale2",
                   kThree,
                   2.0,
                   {504, 80},
                   {0, 0, 16, 80},
                   {{16, 0, 216, 80}, {220, 20, 340, 60}, {344, 0, 504, 80}}},
        LayoutCase{"TopIsARow",
                   barOf(DockEdge::Top, {{100, 40}, {60, 20}}),
                   1.0,
                   {170, 40},
                   {0, 0, 8, 40},
                   {{8, 0, 108, 40}, {110, 10, 170, 30}}},
        // A side bar: the grip across the top, the clocks downwards, as wide as the widest.
        LayoutCase{"LeftIsAStack",
                   barOf(DockEdge::Left, {{100, 40}, {60, 20}}),
                   1.0,
                   {100, 70},
                   {0, 62, 100, 70},
                   {{0, 22, 100, 62}, {20, 0, 80, 20}}},
        LayoutCase{"RightIsAStack",
                   barOf(DockEdge::Right, {{60, 20}, {100, 40}}),
                   1.0,
                   {100, 70},
                   {0, 62, 100, 70},
                   {{20, 42, 80, 62}, {0, 0, 100, 40}}},
        // Each side rounds on its own: 401 * 1.5 = 601.5 -> 602; the grip 12, one clock, no gap.
        LayoutCase{"OddScale",
                   barOf(DockEdge::Floating, {{401, 61}}),
                   1.5,
                   {614, 92},
                   {0, 0, 12, 92},
                   {{12, 0, 614, 92}}}),
    testnames::caseName);

// Clocks that make the bar longer or thicker than its room are shown smaller,
// all in one proportion (rounded down), beside a grip and gaps of their size.
struct FitCase {
    const char* name;
    BarConfig config;
    SIZEL size;
    RECTL firstClock;
    bool shrunk;
};

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, TheBarFitsItsRoom) {
    const FitCase& c = GetParam();
    const SIZEL room{1000, 700};
    BarGeometry g = layoutBar(c.config, 1.0, room);
    EXPECT_EQ(g.size.cx, c.size.cx);
    EXPECT_EQ(g.size.cy, c.size.cy);
    ASSERT_FALSE(g.clocks.empty());
    EXPECT_EQ(g.clocks.front(), c.firstClock);
    EXPECT_EQ(g.shrunk, c.shrunk);
    EXPECT_LE(g.size.cx, room.cx);
    EXPECT_LE(g.size.cy, room.cy);
    // The settings keep their sizes: only what is shown is smaller.
    EXPECT_EQ(layoutBar(c.config, 1.0).clocks.size(), c.config.clocks.size());
}

BarConfig eightInARow() {
    BarConfig c;
    c.clocks.resize(8); // 400 x 60 each
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Bar, Fit,
    testing::Values(FitCase{"ThreeThatFit", kThree, {252, 40}, {8, 0, 108, 40}, false},
                    // 978 for 3200 along: 0.305625; 400 -> 122, 60 -> 18.
                    FitCase{"EightInARow", eightInARow(), {998, 18}, {8, 0, 130, 18}, true},
                    // 992 for 16384: 60 -> 3, centred in a bar as thick as its grip is long.
                    FitCase{"TheLargestWidth",
                            barOf(DockEdge::Floating, {{16384, 60}}),
                            {1000, 8},
                            {8, 2, 1000, 5},
                            true},
                    // Thicker than the room: 700 for 2000, 100 -> 35.
                    FitCase{"TallerThanTheScreen",
                            barOf(DockEdge::Top, {{100, 2000}}),
                            {43, 700},
                            {8, 0, 43, 700},
                            true},
                    // A stack: 688 for 900 down, 300 -> 229, 100 -> 76.
                    FitCase{"AStackLongerThanTheSide",
                            barOf(DockEdge::Left, {{100, 300}, {100, 300}, {100, 300}}),
                            {76, 699},
                            {0, 462, 76, 691},
                            true}),
    testnames::caseName);

struct PlaceCase {
    const char* name;
    BarConfig config;
    double scale;
    POINTL at;
};

BarConfig at(BarConfig c, LONG x, LONG y) {
    c.hasPosition = true;
    c.x = x;
    c.y = y;
    return c;
}

BarConfig eightClocks() {
    BarConfig c;
    c.clocks.resize(8); // 400 x 60 each: 8 + 8 * 400 + 7 * 2 = 3222 wide
    return c;
}

class Place : public testing::TestWithParam<PlaceCase> {};

const SIZEL kScreen{1280, 800};

TEST_P(Place, KeepsTheBarReachable) {
    const PlaceCase& c = GetParam();
    POINTL p = placeBar(c.config, layoutBar(c.config, c.scale), kScreen, c.scale);
    EXPECT_EQ(p.x, c.at.x);
    EXPECT_EQ(p.y, c.at.y);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, Place,
    testing::Values(
        PlaceCase{"NewBarCentredBelowTheTop", BarConfig{}, 1.0, {(1280 - 408) / 2, 800 - 60 - 40}},
        PlaceCase{"NewBarAtScale2", BarConfig{}, 2.0, {(1280 - 816) / 2, 800 - 120 - 80}},
        PlaceCase{"EightClocksStartAtTheLeftEdge", eightClocks(), 1.0, {0, 700}},
        PlaceCase{"KeptWhereItWasLeft", at(BarConfig{}, 100, 50), 1.0, {100, 50}},
        PlaceCase{"KeptPositionIsLogical", at(BarConfig{}, 100, 50), 2.0, {200, 100}},
        PlaceCase{"GripBackFromTheLeft", at(eightClocks(), -5000, 100), 1.0, {0, 100}},
        PlaceCase{"GripBackFromTheRight", at(eightClocks(), 5000, 100), 1.0, {1280 - 8, 100}},
        PlaceCase{"GripBackFromAbove", at(BarConfig{}, 10, 5000), 1.0, {10, 800 - 60}},
        PlaceCase{"GripBackFromBelow", at(BarConfig{}, 10, -300), 1.0, {10, 0}},
        PlaceCase{"Top", at(barOf(DockEdge::Top, {{400, 60}}), 300, 300), 1.0, {0, 740}},
        PlaceCase{"Bottom", barOf(DockEdge::Bottom, {{400, 60}}), 1.0, {0, 0}},
        PlaceCase{"Left", barOf(DockEdge::Left, {{400, 60}}), 1.0, {0, 800 - 68}},
        PlaceCase{"Right", barOf(DockEdge::Right, {{400, 60}}), 1.0, {880, 800 - 68}},
        // Longer than its edge: the grip end stays on the screen, the rest runs off.
        PlaceCase{"TopEightClocks",
                  [] {
                      BarConfig c = eightClocks();
                      c.edge = DockEdge::Top;
                      return c;
                  }(),
                  1.0,
                  {0, 740}},
        PlaceCase{"RightEightClocks",
                  [] {
                      BarConfig c = eightClocks();
                      c.edge = DockEdge::Right;
                      return c;
                  }(),
                  1.0,
                  {880, 800 - 502}}),
    testnames::caseName);

struct StrutCase {
    const char* name;
    DockEdge edge;
    POINTL pos;
    SIZEL bar;
    std::array<std::uint32_t, 12> strut;
};

class Strut : public testing::TestWithParam<StrutCase> {};

TEST_P(Strut, ReservesTheBarsStripOnly) {
    const StrutCase& c = GetParam();
    EXPECT_EQ(dockStrut(c.edge, c.pos, c.bar, kScreen), c.strut);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, Strut,
    testing::Values(
        StrutCase{
            "Top", DockEdge::Top, {0, 740}, {252, 60}, {0, 0, 60, 0, 0, 0, 0, 0, 0, 251, 0, 0}},
        StrutCase{"TopWiderThanTheScreen",
                  DockEdge::Top,
                  {0, 740},
                  {3222, 60},
                  {0, 0, 60, 0, 0, 0, 0, 0, 0, 1279, 0, 0}},
        StrutCase{
            "Bottom", DockEdge::Bottom, {0, 0}, {252, 40}, {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 251}},
        StrutCase{
            "Left", DockEdge::Left, {0, 732}, {400, 68}, {400, 0, 0, 0, 0, 67, 0, 0, 0, 0, 0, 0}},
        StrutCase{"Right",
                  DockEdge::Right,
                  {880, 732},
                  {400, 68},
                  {0, 400, 0, 0, 0, 0, 0, 67, 0, 0, 0, 0}},
        StrutCase{"LeftTallerThanTheScreen",
                  DockEdge::Left,
                  {0, -200},
                  {400, 1000},
                  {400, 0, 0, 0, 0, 799, 0, 0, 0, 0, 0, 0}},
        StrutCase{"Floating", DockEdge::Floating, {0, 740}, {252, 60}, {}}),
    testnames::caseName);

} // namespace
