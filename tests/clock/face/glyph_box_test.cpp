// The boxes a tick clears and tests against: every pixel the PM layer paints
// for a glyph lies inside its shape's box, which lies inside the shape's
// extent moved to the pen and inside the cell's box.
#include "draw_glyph.h"
#include "glyph_box.h"
#include "pm/pm.h"
#include "pm/pmx_image.h"
#include "pm/pmx_surface.h"
#include "segment_font.h"

#include <QImage>

#include <gtest/gtest.h>

#include <tuple>

namespace {

constexpr LONG kSide = 160;

// The box around the painted pixels in PM coordinates (y up), exclusive at
// the right and top; empty when nothing was painted.
RECTL PaintedBox(const PlacedGlyph& g) {
    const HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Image, kSide, kSide);
    RECTL all{0, 0, kSide, kSide};
    WinFillRect(hps, &all, CLR_WHITE);
    GpiSetColor(hps, CLR_BLACK);
    DrawGlyph(hps, &g.pen, g.unit, g.glyph, g.inset);
    const QImage image = pmx::memoryPSImage(hps);
    pmx::destroyMemoryPS(hps);
    RECTL box{kSide, kSide, 0, 0};
    for (int row = 0; row < image.height(); ++row)
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, row) & 0xFFFFFFu) == 0xFFFFFFu) continue;
            const LONG y = kSide - 1 - row;
            box = RECTL{std::min(box.xLeft, LONG{x}), std::min(box.yBottom, y),
                        std::max(box.xRight, LONG{x} + 1), std::max(box.yTop, y + 1)};
        }
    return box;
}

bool Inside(const RECTL& inner, const RECTL& outer) {
    return outer.xLeft <= inner.xLeft && outer.yBottom <= inner.yBottom &&
           outer.xRight >= inner.xRight && outer.yTop >= inner.yTop;
}

std::string Text(const RECTL& r) {
    return "(" + std::to_string(r.xLeft) + "," + std::to_string(r.yBottom) + ")-(" +
           std::to_string(r.xRight) + "," + std::to_string(r.yTop) + ")";
}

// unit, pen x, pen y
using Place = std::tuple<float, LONG, LONG>;

class GlyphBoxCover : public ::testing::TestWithParam<Place> {};

TEST_P(GlyphBoxCover, EveryPaintedPixelIsInsideBothBoxes) {
    const auto [unit, x, y] = GetParam();
    const RECTL bounds{0, 0, kSide, kSide};
    GlyphBoxes cells; // one for every glyph, as a clock keeps one
    for (LONG glyph = 0; glyph < GLYPH_COUNT; ++glyph) {
        const PlacedGlyph g{glyph, POINTL{x, y}, unit, static_cast<LONG>(unit / 2)};
        const RECTL painted = PaintedBox(g);
        // Below a unit of 2 the segments have no thickness and paint nothing.
        if (unit >= 2.0f) {
            ASSERT_LT(painted.xLeft, painted.xRight) << "glyph " << glyph;
        }
        if (painted.xLeft >= painted.xRight) continue;
        const RECTL shape = ShapeBox(g, bounds);
        const RECTL moved = cells.shape(g, bounds);
        RECTL cell{};
        ASSERT_TRUE(cells.cell(g, bounds, &cell));
        EXPECT_TRUE(Inside(painted, shape))
            << "glyph " << glyph << ": painted " << Text(painted) << ", shape " << Text(shape);
        EXPECT_TRUE(Inside(shape, moved))
            << "glyph " << glyph << ": shape " << Text(shape) << ", moved " << Text(moved);
        EXPECT_TRUE(Inside(shape, cell))
            << "glyph " << glyph << ": shape " << Text(shape) << ", cell " << Text(cell);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlyphBoxCover,
                         ::testing::Values(Place{1.0f, 3, 2}, Place{1.7f, 5, 9}, Place{3.0f, 10, 5},
                                           Place{3.7f, 11, 4}, Place{7.4f, 20, 3},
                                           Place{12.25f, 7, 30}, Place{17.0f, 13, 11}));

// An 8 at (10, 5) of unit 3, inset 1 reaches the edges of its 12x24 cell:
// x 10..22 and y 5..29.
TEST(GlyphBox, TheShapeBoxIsTheOutlinesWidenedByAPixel) {
    const PlacedGlyph eight{8, POINTL{10, 5}, 3.0f, 1};
    const RECTL box = ShapeBox(eight, RECTL{0, 0, 100, 100});
    EXPECT_EQ(Text(box), "(9,4)-(24,31)");
    EXPECT_EQ(Text(ShapeBox(eight, RECTL{0, 0, 20, 20})), "(9,4)-(20,20)");
}

} // namespace
