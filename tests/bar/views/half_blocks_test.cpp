/*
 * Checks how an image becomes terminal text and how its size is fitted to a grid of cells. Each
 * cell shows two pixels, one above the other: the foreground colour paints the upper half block
 * and the background colour the lower half. The expected strings are exact, so order and omission
 * of colour codes count too.
 */
#include "half_blocks.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace barhost;

namespace {

TEST(HalfBlocks, TwoByTwoIsOneRowOfTwoCells) {
    QImage img(2, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 255, 0));
    img.setPixel(0, 1, qRgb(0, 0, 255));
    img.setPixel(1, 1, qRgb(255, 255, 255));
    auto rows = encodeHalfBlocks(img);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "\x1b[38;2;255;0;0m\x1b[48;2;0;0;255m\xE2\x96\x80"
                       "\x1b[38;2;0;255;0m\x1b[48;2;255;255;255m\xE2\x96\x80"
                       "\x1b[0m");
}

TEST(HalfBlocks, RepeatedColoursAreWrittenOnce) {
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(qRgb(1, 2, 3));
    img.setPixel(2, 1, qRgb(9, 9, 9));
    auto rows = encodeHalfBlocks(img);
    ASSERT_EQ(rows.size(), 1u);
    // The third cell keeps the upper colour, so a new background alone is written before its
    // block.
    EXPECT_EQ(rows[0], "\x1b[38;2;1;2;3m\x1b[48;2;1;2;3m\xE2\x96\x80\xE2\x96\x80"
                       "\x1b[48;2;9;9;9m\xE2\x96\x80\x1b[0m");
}

TEST(HalfBlocks, OddLastRowHasNoBackground) {
    QImage img(1, 3, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgb(10, 20, 30));
    img.setPixel(0, 1, qRgb(40, 50, 60));
    img.setPixel(0, 2, qRgb(70, 80, 90));
    auto rows = encodeHalfBlocks(img);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "\x1b[38;2;10;20;30m\x1b[48;2;40;50;60m\xE2\x96\x80\x1b[0m");
    EXPECT_EQ(rows[1], "\x1b[38;2;70;80;90m\xE2\x96\x80\x1b[0m");
}

TEST(HalfBlocks, FitKeepsTheAspectRatio) {
    // 80 columns are 80 pixels, and 80 * 60 / 400 gives 12 rows.
    EXPECT_EQ(fitToCells(QSize(400, 60), 80, 24), QSize(80, 12));   // width bound
    // Ten cells hold 20 pixel rows, and 20 * 400 / 60 is 133 after rounding.
    EXPECT_EQ(fitToCells(QSize(400, 60), 400, 10), QSize(133, 20)); // height bound
    EXPECT_EQ(fitToCells(QSize(40, 6), 200, 50), QSize(40, 6));     // never enlarged
    EXPECT_EQ(fitToCells(QSize(400, 60), 0, 24), QSize(0, 0));
    EXPECT_EQ(fitToCells(QSize(1000, 1), 10, 10), QSize(10, 1)); // at least one pixel
}

} // namespace
