// The image surface: exact pixels of fills, the y flip, clipping and resizing.
#include "gpi/surface.h"
#include "path_helpers.h"
#include "pm/pmx_image.h"
#include "pm/pmx_surface.h"
#include "support/qt_printers.h"

#include <QImage>
#include <climits>
#include <gtest/gtest.h>

namespace {

// The image as text, top row first: '#' for `ink`, '.' for white, '?' else.
std::string art(const QImage& img, QRgb ink = 0x000000) {
    std::string out;
    for (int row = 0; row < img.height(); ++row) {
        for (int x = 0; x < img.width(); ++x) {
            // The mask drops the alpha byte, so `ink` is compared as 0xRRGGBB.
            QRgb p = img.pixel(x, row) & 0xFFFFFF;
            out += p == ink ? '#' : p == 0xFFFFFF ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

// The size differs from test to test, so each test calls make() itself before it draws. One handle
// is held and TearDown destroys that one; a second make() would lose the first PS.
class ImageTest : public ::testing::Test {
  protected:
    void make(LONG cx, LONG cy) { hps = pmx::createMemoryPS(pmx::SurfaceKind::Image, cx, cy); }
    void TearDown() override { pmx::destroyMemoryPS(hps); }
    std::string picture(QRgb ink = 0x000000) const { return art(pmx::memoryPSImage(hps), ink); }
    HPS hps = NULLHANDLE;
};

TEST_F(ImageTest, StartsWhiteInRgb32) {
    make(3, 2);
    QImage img = pmx::memoryPSImage(hps);
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    EXPECT_EQ(img.size(), QSize(3, 2));
    EXPECT_EQ(picture(), "...\n...\n");
}

TEST_F(ImageTest, FillRectCoversLeftAndBottomEdgesOnlyAndFlipsOnce) {
    make(6, 5);
    // Columns 1 to 3 and y 0 and 1 are painted; xRight and yTop are exclusive. In an image 5 high,
    // y lands in row 4 - y, so the fill shows in the two bottom rows.
    RECTL r{1, 0, 4, 2};
    ASSERT_EQ(WinFillRect(hps, &r, CLR_BLACK), TRUE);
    EXPECT_EQ(picture(), "......\n"
                         "......\n"
                         "......\n"
                         ".###..\n"
                         ".###..\n");
}

TEST_F(ImageTest, FillRectUsesTheTableColour) {
    make(2, 1);
    RECTL r{0, 0, 1, 1};
    WinFillRect(hps, &r, CLR_PALEGRAY);
    QImage img = pmx::memoryPSImage(hps);
    // The top byte is the opaque alpha that QImage::pixel returns for RGB32.
    EXPECT_EQ(img.pixel(0, 0), 0xFFCCCCCCu);
    EXPECT_EQ(img.pixel(1, 0), 0xFFFFFFFFu);
}

TEST_F(ImageTest, FillRectIsClippedToTheImage) {
    make(4, 3);
    // The first rectangle leaves only pixel (0, 0) and the second only (3, 2). The other two lie
    // wholly to the left and right, at the ends of the int range, and must not wrap round into the
    // image.
    const RECTL rects[] = {{-5, -5, 1, 1},
                           {3, 2, 100, 100},
                           {INT_MIN, 1, INT_MIN + 3, 2},
                           {INT_MAX - 1, 0, INT_MAX, 3}};
    for (RECTL r : rects)
        ASSERT_EQ(WinFillRect(hps, &r, CLR_BLACK), TRUE);
    EXPECT_EQ(picture(), "...#\n"
                         "....\n"
                         "#...\n");
}

TEST_F(ImageTest, SquareWithAHoleIsFilledEvenOdd) {
    make(12, 12);
    // A point in the inner square lies inside both outlines, an even number, so it stays white:
    // columns 4 to 7 in rows 4 to 7.
    ASSERT_EQ(gpitest::fillFigures(hps, {{{1, 1}, {11, 1}, {11, 11}, {1, 11}, {1, 1}},
                                         {{4, 4}, {8, 4}, {8, 8}, {4, 8}, {4, 4}}}),
              GPI_OK);
    EXPECT_EQ(picture(), "............\n"
                         ".##########.\n"
                         ".##########.\n"
                         ".##########.\n"
                         ".###....###.\n"
                         ".###....###.\n"
                         ".###....###.\n"
                         ".###....###.\n"
                         ".##########.\n"
                         ".##########.\n"
                         ".##########.\n"
                         "............\n");
}

TEST_F(ImageTest, SameSquaresWithWindingLeaveNoHole) {
    make(6, 6);
    // Both outlines run the same way round, so the winding number in the middle is 2. That is not
    // zero, and the inner square is filled as well.
    ASSERT_EQ(gpitest::fillFigures(hps,
                                   {{{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}},
                                    {{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}}},
                                   FPATH_WINDING),
              GPI_OK);
    EXPECT_EQ(picture(), "######\n######\n######\n######\n######\n######\n");
}

TEST_F(ImageTest, SelfIntersectingBowTie) {
    make(8, 4);
    // Two triangles meeting at (4, 2).
    gpitest::fillFigures(hps, {{{0, 0}, {8, 4}, {8, 0}, {0, 4}, {0, 0}}});
    // The diagonals cross each pixel row at its centre height. At y 0.5 the left triangle reaches
    // x 1, one pixel, and at y 1.5 it reaches x 3, three pixels.
    EXPECT_EQ(picture(), "#......#\n"
                         "###..###\n"
                         "###..###\n"
                         "#......#\n");
}

TEST_F(ImageTest, TriangleCoversPixelsWhoseCentreIsInside) {
    make(5, 5);
    // Pixel (4, 0) has its centre (4.5, 0.5) exactly on the slanted edge x + y = 5 and is painted,
    // so the bottom row has five pixels.
    gpitest::fillFigures(hps, {{{0, 0}, {5, 0}, {0, 5}, {0, 0}}});
    EXPECT_EQ(picture(), "#....\n"
                         "##...\n"
                         "###..\n"
                         "####.\n"
                         "#####\n");
}

TEST_F(ImageTest, OutlineWithoutAreaPaintsNothing) {
    make(8, 8);
    // A flat line with repeated points, a diagonal drawn out and back, and a single point three
    // times over: none encloses an area, so not even the pixels along the line are painted.
    gpitest::fillFigures(hps, {{{0, 6}, {0, 6}, {6, 6}, {6, 6}, {0, 6}}});
    gpitest::fillFigures(hps, {{{1, 1}, {7, 7}, {1, 1}}});
    gpitest::fillFigures(hps, {{{3, 3}, {3, 3}, {3, 3}}});
    EXPECT_EQ(picture(), "........\n........\n........\n........\n"
                         "........\n........\n........\n........\n");
}

TEST_F(ImageTest, HugeCoordinatesAreClippedExactly) {
    make(6, 4);
    // A band between y 1 and y 3 whose ends lie far outside the 32-bit
    // rasteriser's comfortable range.
    gpitest::fillFigures(hps,
                         {{{INT_MIN, 1}, {INT_MAX, 1}, {INT_MAX, 3}, {INT_MIN, 3}, {INT_MIN, 1}}});
    // The band is wider than a 32-bit int can hold, so the difference of its ends would overflow
    // in plain int arithmetic. The expected rows are simply those for y 1 and 2.
    EXPECT_EQ(picture(), "......\n"
                         "######\n"
                         "######\n"
                         "......\n");
}

TEST_F(ImageTest, HoleSurvivesClippingOfFarOutline) {
    make(6, 4);
    // A frame reaching far to the left and right with a hole in the image.
    gpitest::fillFigures(
        hps,
        {{{-2000000000, 0}, {2000000000, 0}, {2000000000, 4}, {-2000000000, 4}, {-2000000000, 0}},
         {{2, 1}, {4, 1}, {4, 3}, {2, 3}, {2, 1}}});
    // Clipping has to keep the two outlines apart. The hole covers x 2 and 3 at y 1 and 2, and it
    // would be painted if only the outer frame survived.
    EXPECT_EQ(picture(), "######\n"
                         "##..##\n"
                         "##..##\n"
                         "######\n");
}

TEST_F(ImageTest, HugeTriangleCoversWhatItsVisiblePartWould) {
    make(4, 4);
    // The edge x == y laid by points far outside the image: the pixels are
    // those of the same edge laid inside it.
    gpitest::fillFigures(
        hps, {{{-1000000000, -1000000000}, {1000000000, -1000000000}, {1000000000, 1000000000}}});
    // The picture is saved as text because a second PS is drawn next. The fixture holds only one
    // handle, so this test destroys the small PS itself.
    const std::string huge = picture();
    HPS small = pmx::createMemoryPS(pmx::SurfaceKind::Image, 4, 4);
    gpitest::fillFigures(small, {{{0, 0}, {4, 0}, {4, 4}}});
    EXPECT_EQ(huge, art(pmx::memoryPSImage(small)));
    pmx::destroyMemoryPS(small);
    // A centre on a slanted edge: this edge keeps them out (x > y only).
    EXPECT_EQ(huge, "....\n"
                    "...#\n"
                    "..##\n"
                    ".###\n");
}

TEST(ImageSurface, ResizeKeepsWhatFitsAnchoredAtTheBottomLeft) {
    auto s = pm::makeImageSurface(3, 3);
    // Marks two opposite corners. Shrinking the height to 2 drops the top row and its mark at (2,
    // 2), while the mark at (0, 0) stays in the bottom row and the added column is white.
    s->fillRect(RECTL{0, 0, 1, 1}, CLR_BLACK, 0x000000);
    s->fillRect(RECTL{2, 2, 3, 3}, CLR_BLACK, 0x000000);
    s->resize(4, 2);
    EXPECT_EQ(s->width(), 4);
    EXPECT_EQ(s->height(), 2);
    EXPECT_EQ(art(*pm::surfaceImage(*s)), "....\n"
                                          "#...\n");
    s->resize(0, 0);
    EXPECT_EQ(s->width(), 0);
    // Nothing is checked after these two fills; they only have to return on a surface without
    // pixels.
    s->fillRect(RECTL{0, 0, 5, 5}, CLR_BLACK, 0x000000);
    s->fillPolygon({{0, 0}, {5, 0}, {5, 5}}, CLR_BLACK, 0x000000);
}

TEST(ImageSurface, NegativeSizeIsEmpty) {
    // One negative side empties the whole surface, so the height is 0 as well and not 7.
    auto s = pm::makeImageSurface(-5, 7);
    EXPECT_EQ(s->width(), 0);
    EXPECT_EQ(s->height(), 0);
    EXPECT_EQ(pm::recordedFills(*s).size(), 0u);
}

} // namespace

// One painter serves a run of fills; each figure still takes the colour set for it.
TEST_F(ImageTest, EachFigureOfARunTakesItsOwnColour) {
    make(4, 1);
    // The order covers a change of colour, the same colour twice in a row, and a return to an
    // earlier one.
    const LONG colours[] = {CLR_RED, CLR_BLUE, CLR_BLUE, CLR_RED};
    for (LONG x = 0; x < 4; ++x) {
        GpiSetColor(hps, colours[x]);
        // Each figure is the single pixel at x, so a colour carried over from its neighbour would
        // show in the checks below.
        gpitest::fillFigures(hps, {{{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}});
    }
    QImage img = pmx::memoryPSImage(hps);
    EXPECT_EQ(img.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(2, 0), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(3, 0), 0xFFFF0000u);
}
