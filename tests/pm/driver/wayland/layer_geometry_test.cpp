// Where the compositor is asked to put the bar's layer surface: anchors,
// size, margins and the space reserved, from the window's place and size.
#include "driver/wayland/layer_window.h"

#include <gtest/gtest.h>

namespace {

using pm::wayland::LayerGeometry;
using pm::wayland::layerGeometry;
using pmx::LayerEdge;

constexpr uint32_t kTop = 1, kBottom = 2, kLeft = 4, kRight = 8;
constexpr SIZEL kScreen{1280, 800};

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

// Held to its edge and both ends of it, its margins leaving just its length
// where its window stands: a corner anchor would reserve nothing.
TEST(LayerGeometry, ADockedBarReservesItsThicknessAtItsEdgeWhereItsWindowStands) {
    EXPECT_EQ(layerGeometry(at(LayerEdge::Top), 0, 740, 408, 60, kScreen, 1),
              (LayerGeometry{kTop | kLeft | kRight, 408, 60, 0, 872, 0, 0, 60}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::Bottom), 436, 0, 408, 60, kScreen, 1),
              (LayerGeometry{kBottom | kLeft | kRight, 408, 60, 0, 436, 0, 436, 60}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::Left), 0, 500, 80, 300, kScreen, 1),
              (LayerGeometry{kLeft | kTop | kBottom, 80, 300, 0, 0, 500, 0, 80}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::Right), 1200, 0, 80, 300, kScreen, 1),
              (LayerGeometry{kRight | kTop | kBottom, 80, 300, 500, 0, 0, 0, 80}));
}

TEST(LayerGeometry, ABarSpanningItsEdgeHasNoMargins) {
    EXPECT_EQ(layerGeometry(at(LayerEdge::Bottom), 0, 0, 1280, 60, kScreen, 1),
              (LayerGeometry{kBottom | kLeft | kRight, 1280, 60, 0, 0, 0, 0, 60}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::Right), 1200, 0, 80, 800, kScreen, 1),
              (LayerGeometry{kRight | kTop | kBottom, 80, 800, 0, 0, 0, 0, 80}));
}

TEST(LayerGeometry, AtScaleTwoEverythingIsInHalves) {
    EXPECT_EQ(layerGeometry(at(LayerEdge::Top), 0, 1480, 816, 120, SIZEL{2560, 1600}, 2),
              (LayerGeometry{kTop | kLeft | kRight, 408, 60, 0, 872, 0, 0, 60}));
    EXPECT_EQ(layerGeometry(at(LayerEdge::None), 200, 1200, 816, 121, SIZEL{2560, 1600}, 2),
              (LayerGeometry{kTop | kLeft, 408, 61, 139, 0, 0, 100, -1}));
}

} // namespace
