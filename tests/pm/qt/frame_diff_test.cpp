// Only the pixels that differ from the last frame shown go to the screen.
#include "driver/qt/frame_diff.h"

#include <gtest/gtest.h>

namespace {

using pm::qt::FrameDiff;

// Each call makes a separate image, so two frames of the same fill are equal in their pixels but
// do not share storage.
QImage frame(QRgb fill) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

TEST(FrameDiff, TheFirstFrameShowsTheWholeArea) {
    FrameDiff diff;
    // There is no earlier frame to compare with, so even a plain black one counts as changed
    // throughout.
    EXPECT_EQ(diff.take(frame(0xff000000), QRect(0, 0, 40, 20)), QRect(0, 0, 40, 20));
}

TEST(FrameDiff, AnUnchangedFrameShowsNothing) {
    FrameDiff diff;
    diff.take(frame(0xff000000), QRect(0, 0, 40, 20));
    EXPECT_TRUE(diff.take(frame(0xff000000), QRect(0, 0, 40, 20)).isEmpty());
}

TEST(FrameDiff, TheBoxOfTheChangedPixelsOnly) {
    FrameDiff diff;
    QImage img = frame(0xff000000);
    diff.take(img, img.rect());
    img.setPixel(7, 3, 0xff00ff00);
    img.setPixel(12, 9, 0xff00ff00);
    // A QRect made from two points includes both, so this box is 6 wide and 7 high.
    EXPECT_EQ(diff.take(img, img.rect()), QRect(QPoint(7, 3), QPoint(12, 9)));
    // Those pixels are now the shown ones.
    EXPECT_TRUE(diff.take(img, img.rect()).isEmpty());
    img.setPixel(39, 19, 0xff0000ff);
    EXPECT_EQ(diff.take(img, img.rect()), QRect(39, 19, 1, 1));
}

TEST(FrameDiff, ChangesOutsideTheAreaWaitForTheirOwnFlush) {
    FrameDiff diff;
    QImage img = frame(0xff000000);
    diff.take(img, img.rect());
    img.setPixel(30, 5, 0xffffffff);
    img.setPixel(2, 5, 0xffffffff);
    // The pixel at (30, 5) has changed too but lies outside the area. It must not be noted as
    // shown, or the next take would miss it.
    EXPECT_EQ(diff.take(img, QRect(0, 0, 10, 20)), QRect(2, 5, 1, 1));
    EXPECT_EQ(diff.take(img, img.rect()), QRect(30, 5, 1, 1));
}

// The pixels are black as before, but frames of different sizes are not compared, so the whole
// area is due.
TEST(FrameDiff, ANewSizeShowsTheWholeAreaAgain) {
    FrameDiff diff;
    diff.take(frame(0xff000000), QRect(0, 0, 40, 20));
    QImage bigger(50, 20, QImage::Format_RGB32);
    bigger.fill(0xff000000);
    EXPECT_EQ(diff.take(bigger, QRect(0, 0, 50, 20)), QRect(0, 0, 50, 20));
}

TEST(FrameDiff, AnAreaBeyondTheFrameIsClipped) {
    FrameDiff diff;
    // The frame ends at x 40 and y 20, which leaves 10 by 10 of the area; an area wholly outside
    // leaves nothing.
    EXPECT_EQ(diff.take(frame(0xff000000), QRect(30, 10, 100, 100)), QRect(30, 10, 10, 10));
    EXPECT_TRUE(diff.take(frame(0xff000000), QRect(50, 30, 5, 5)).isEmpty());
}

} // namespace
