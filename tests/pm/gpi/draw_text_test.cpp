// WinDrawText: one line in a rectangle, in two colours of the table and no
// other (no smoothing), placed by its DT_ flags, cut with an ellipsis when it
// is too long; a recording keeps only the erasing fill.
#include "pm/pm.h"
#include "pm/pmx_image.h"
#include "pm/pmx_surface.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

struct Ink {
    int count = 0, left = INT32_MAX, right = -1;
    int others = 0; // neither the text's colour nor the background's
};

// The ink of `fore` in the image (top row first) over a background of `back`.
Ink inkOf(const QImage& image, QRgb fore, QRgb back) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (p == fore) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            } else if (p != back) {
                ++ink.others;
            }
        }
    return ink;
}

constexpr QRgb kWhite = 0xFFFFFFFFu, kBlue = 0xFF0000FFu;

// Fonts need the GUI application: without one the rectangle is erased and no
// text drawn.
TEST(DrawText, WithoutTheApplicationOnlyTheErase) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Image, 120, 16);
    RECTL r{0, 0, 120, 16};
    EXPECT_EQ(WinDrawText(hps, -1, "Tokyo", &r, CLR_WHITE, CLR_BLUE, DT_CENTER | DT_ERASERECT), 0);
    const Ink ink = inkOf(pmx::memoryPSImage(hps), kWhite, kBlue);
    EXPECT_EQ(ink.count, 0);
    EXPECT_EQ(ink.others, 0);
    pmx::destroyMemoryPS(hps);
}

TEST(DrawText, RecordingKeepsTheEraseOnly) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 120, 16);
    RECTL r{4, 2, 100, 16};
    EXPECT_EQ(WinDrawText(hps, -1, "Tokyo", &r, CLR_WHITE, CLR_BLUE, DT_ERASERECT), 0);
    const auto fills = pmx::memoryPSRecording(hps);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].colorIndex, CLR_BLUE);
    EXPECT_EQ((std::vector<LONG>{fills[0].rect.xLeft, fills[0].rect.yBottom, fills[0].rect.xRight,
                                 fills[0].rect.yTop}),
              (std::vector<LONG>{4, 2, 100, 16}));
    pmx::destroyMemoryPS(hps);
}

TEST(DrawText, PlacedInTwoColoursAndCut) {
    int argc = 1;
    char name[] = "draw_text_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Image, 200, 16);
    RECTL whole{0, 0, 200, 16};
    // Centred: as much room on either side of the ink, to a pixel or two.
    EXPECT_EQ(WinDrawText(hps, -1, "Tokyo", &whole, CLR_WHITE, CLR_BLUE,
                          DT_CENTER | DT_VCENTER | DT_ERASERECT),
              5);
    Ink ink = inkOf(pmx::memoryPSImage(hps), kWhite, kBlue);
    EXPECT_EQ(ink.others, 0);
    EXPECT_GT(ink.count, 30);
    EXPECT_LE(std::abs(ink.left - (199 - ink.right)), 2) << ink.left << " " << ink.right;
    // Left: the ink starts at the rectangle's left, within the font's bearing.
    EXPECT_EQ(WinDrawText(hps, 3, "Tokyo", &whole, CLR_WHITE, CLR_BLUE, DT_LEFT | DT_ERASERECT), 3);
    ink = inkOf(pmx::memoryPSImage(hps), kWhite, kBlue);
    EXPECT_LE(ink.left, 2);
    EXPECT_LT(ink.right, 40) << "three letters only";
    // Too long for 40 pixels: cut, and fewer characters drawn than given.
    RECTL narrow{0, 0, 40, 16};
    const LONG drawn = WinDrawText(hps, -1, "Kathmandu and beyond", &narrow, CLR_WHITE, CLR_BLUE,
                                   DT_LEFT | DT_ERASERECT);
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 20);
    pmx::destroyMemoryPS(hps);
}

} // namespace
