// Where the compositor is asked to put the bar's layer surface: anchors,
// size, margins and the space reserved, from the window's place and size.
#include "driver/wayland/layer_window.h"

#include <gtest/gtest.h>

namespace {

using pm::wayland::LayerGeometry;
using pm::wayland::layerGeometry;
using pmx::LayerEdge;

constexpr uint32_t kTop = 1, kBottom = 2, kLeft = 4, kRight = 8;
constexpr RECTL kScreen{0, 0, 1280, 800};

pmx::LayerPlacement at(LayerEdge edge) {
    pmx::LayerPlacement p;
    p.edge = edge;
    return p;
}

TEST(LayerGeometry, AFloatingBarHoldsToTheTopLeftCornerItsPlaceTheMargins) {
    // 408 x 60 with its lower-left corner at (100, 600), y up: its top is 140 from the screen's.
    const LayerGeometry g = layerGeometry(at(LayerEdge::None), 100, 600, 408, 60, kScreen, 1);
    EXPECT_EQ(g, (LayerGeometry{kTop | kLeft, 408, 60, 140, 0, 0, 100, -1}));
}

// Docked, the surface is held to its edge and both ends of it, as long as the
// edge with no margins (a corner anchor would reserve nothing, and a shorter
// surface held at both ends is centred whatever its margins): the window is
// drawn where it stands along it.
TEST(LayerGeometry, ADockedBarIsTheWholeEdgeWithItsWindowWhereItStands) {
    EXPECT_EQ(layerGeometry(at(LayerEdge::Top), 0, 740, 408, 60, kScreen, 1),
              (LayerGeometry{kTop | kLeft | kRight, 1280, 60, 0, 0, 0, 0, 60, 0}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::Bottom), 436, 0, 408, 60, kScreen, 1),
              (LayerGeometry{kBottom | kLeft | kRight, 1280, 60, 0, 0, 0, 0, 60, 436}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::Left), 0, 500, 80, 300, kScreen, 1),
              (LayerGeometry{kLeft | kTop | kBottom, 80, 800, 0, 0, 0, 0, 80, 0}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::Right), 1200, 0, 80, 300, kScreen, 1),
              (LayerGeometry{kRight | kTop | kBottom, 80, 800, 0, 0, 0, 0, 80, 500}));
}

TEST(LayerGeometry, ABarSpanningItsEdgeStartsAtItsStart) {
    EXPECT_EQ(layerGeometry(at(LayerEdge::Bottom), 0, 0, 1280, 60, kScreen, 1),
              (LayerGeometry{kBottom | kLeft | kRight, 1280, 60, 0, 0, 0, 0, 60, 0}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::Right), 1200, 0, 80, 800, kScreen, 1),
              (LayerGeometry{kRight | kTop | kBottom, 80, 800, 0, 0, 0, 0, 80, 0}));
}

TEST(LayerGeometry, AtScaleTwoEverythingIsInHalves) {
    EXPECT_EQ(layerGeometry(at(LayerEdge::Top), 200, 1480, 816, 120, RECTL{0, 0, 2560, 1600}, 2),
              (LayerGeometry{kTop | kLeft | kRight, 1280, 60, 0, 0, 0, 0, 60, 100}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::None), 200, 1200, 816, 121, RECTL{0, 0, 2560, 1600}, 2),
              (LayerGeometry{kTop | kLeft, 408, 61, 139, 0, 0, 100, -1, 0}));
}

// A second output right of a 1280x800 first one, 1920x1080 with its top
// level with the first's (desktop y from the first's bottom: -280 to 800).
constexpr RECTL kSecond{1280, -280, 3200, 800};

TEST(LayerGeometry, OnAnotherOutputPlacesCountFromThatOutputsCorner) {
    // Docked at its top, centred.
    EXPECT_EQ(layerGeometry(at(LayerEdge::Top), 2036, 740, 408, 60, kSecond, 1),
              (LayerGeometry{kTop | kLeft | kRight, 1920, 60, 0, 0, 0, 0, 60, 756}));
    // At its bottom's end (align=end).
    EXPECT_EQ(layerGeometry(at(LayerEdge::Bottom), 2792, -280, 408, 60, kSecond, 1),
              (LayerGeometry{kBottom | kLeft | kRight, 1920, 60, 0, 0, 0, 0, 60, 1512}));
    // Spanning its left side.
    EXPECT_EQ(layerGeometry(at(LayerEdge::Left), 1280, -280, 80, 1080, kSecond, 1),
              (LayerGeometry{kLeft | kTop | kBottom, 80, 1080, 0, 0, 0, 0, 80, 0}));
    // Floating 100 right of its left edge and 200 below its top.
    EXPECT_EQ(layerGeometry(at(LayerEdge::None), 1380, 540, 408, 60, kSecond, 1),
              (LayerGeometry{kTop | kLeft, 408, 60, 200, 0, 0, 100, -1, 0}));
}

// A place past the output's end (counted for another output) keeps the
// window at that end; a window longer than the edge makes the surface longer.
TEST(LayerGeometry, ADockedWindowPastItsOutputsEndStaysOnTheOutput) {
    EXPECT_EQ(layerGeometry(at(LayerEdge::Top), 1512, 740, 408, 60, kScreen, 1),
              (LayerGeometry{kTop | kLeft | kRight, 1280, 60, 0, 0, 0, 0, 60, 872}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::Right), 1200, -500, 80, 300, kScreen, 1),
              (LayerGeometry{kRight | kTop | kBottom, 80, 800, 0, 0, 0, 0, 80, 500}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::Bottom), 300, 0, 1920, 60, kScreen, 1),
              (LayerGeometry{kBottom | kLeft | kRight, 1920, 60, 0, 0, 0, 0, 60, 0}));
}

} // namespace
