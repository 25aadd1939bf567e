// Only the pixels that differ from the last frame shown go to the screen.
#include "driver/qt/frame_diff.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pm::qt::FrameDiff;

// Makes a new 40 x 20 image in one colour. Tests that need single pixels changed keep one such
// image and edit it between takes.
QImage frame(QRgb fill) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

TEST(FrameDiff, TheFirstFrameShowsTheWholeArea) {
    FrameDiff diff;
    EXPECT_EQ(diff.take(frame(0xff000000), QRect(0, 0, 40, 20)),
              std::vector<QRect>{QRect(0, 0, 40, 20)});
}

TEST(FrameDiff, AnUnchangedFrameShowsNothing) {
    FrameDiff diff;
    diff.take(frame(0xff000000), QRect(0, 0, 40, 20));
    // A second image with equal pixels is passed, so the comparison has to go by content and not
    // by which image it is.
    EXPECT_TRUE(diff.take(frame(0xff000000), QRect(0, 0, 40, 20)).empty());
}

TEST(FrameDiff, NearChangesShareOneBoxAndBecomeTheShownPixels) {
    FrameDiff diff;
    QImage img = frame(0xff000000);
    // The first take sets what counts as shown; without it the next one would report the whole
    // area.
    diff.take(img, img.rect());
    img.setPixel(7, 3, 0xff00ff00);
    img.setPixel(12, 9, 0xff00ff00); // 4 columns apart: one box
    // QRect's two-corner form includes both corners: columns 7 to 12 and rows 3 to 9, so 6 x 7
    // pixels.
    EXPECT_EQ(diff.take(img, img.rect()), std::vector<QRect>{QRect(QPoint(7, 3), QPoint(12, 9))});
    EXPECT_TRUE(diff.take(img, img.rect()).empty());
    img.setPixel(39, 19, 0xff0000ff);
    EXPECT_EQ(diff.take(img, img.rect()), std::vector<QRect>{QRect(39, 19, 1, 1)});
}

TEST(FrameDiff, FarChangesAreSeparateBandsEachAsHighAsItsChanges) {
    FrameDiff diff;
    QImage img = frame(0xff000000);
    diff.take(img, img.rect());
    img.setPixel(2, 4, 0xffffffff);
    img.setPixel(3, 15, 0xffffffff);
    // Columns 4 to 3 + kJoinGap are unchanged, which is exactly kJoinGap of them and already
    // enough to split. Row 8 lies within the first band's rows 4 to 15, so it is the distance in
    // columns that separates the two.
    img.setPixel(3 + FrameDiff::kJoinGap + 1, 8, 0xffffffff); // a gap of kJoinGap columns
    EXPECT_EQ(diff.take(img, img.rect()),
              (std::vector<QRect>{QRect(QPoint(2, 4), QPoint(3, 15)),
                                  QRect(3 + FrameDiff::kJoinGap + 1, 8, 1, 1)}));
}

TEST(FrameDiff, ChangesOutsideTheAreaWaitForTheirOwnFlush) {
    FrameDiff diff;
    QImage img = frame(0xff000000);
    diff.take(img, img.rect());
    img.setPixel(30, 5, 0xffffffff);
    img.setPixel(2, 5, 0xffffffff);
    // The area ends at column 9. The change at column 30 is neither reported nor taken as shown,
    // so the next take still finds it, and no longer finds column 2.
    EXPECT_EQ(diff.take(img, QRect(0, 0, 10, 20)), std::vector<QRect>{QRect(2, 5, 1, 1)});
    EXPECT_EQ(diff.take(img, img.rect()), std::vector<QRect>{QRect(30, 5, 1, 1)});
}

TEST(FrameDiff, SeveralAreasAreComparedOnlyInside) {
    FrameDiff diff;
    QImage img = frame(0xff000000);
    diff.take(img, img.rect());
    img.setPixel(2, 5, 0xffffffff);
    img.setPixel(20, 5, 0xffffffff); // between the areas: waits for its own flush
    img.setPixel(35, 12, 0xffffffff);
    const QRect areas[] = {QRect(0, 0, 10, 20), QRect(30, 0, 10, 20)};
    EXPECT_EQ(diff.take(img, areas), (std::vector<QRect>{QRect(2, 5, 1, 1), QRect(35, 12, 1, 1)}));
    EXPECT_EQ(diff.take(img, img.rect()), std::vector<QRect>{QRect(20, 5, 1, 1)});
}

TEST(FrameDiff, TheFirstFrameShowsEveryArea) {
    FrameDiff diff;
    // The second area starts at column 60 of a frame 40 wide, so it drops out; the other two come
    // back in the order given.
    const QRect areas[] = {QRect(0, 0, 10, 20), QRect(60, 0, 10, 5), QRect(30, 2, 4, 4)};
    EXPECT_EQ(diff.take(frame(0xff000000), areas),
              (std::vector<QRect>{QRect(0, 0, 10, 20), QRect(30, 2, 4, 4)}));
}

TEST(FrameDiff, ANewSizeShowsTheWholeAreaAgain) {
    FrameDiff diff;
    diff.take(frame(0xff000000), QRect(0, 0, 40, 20));
    QImage bigger(50, 20, QImage::Format_RGB32);
    // The same colour as before, so only the new size can be the reason for a full result.
    bigger.fill(0xff000000);
    EXPECT_EQ(diff.take(bigger, QRect(0, 0, 50, 20)), std::vector<QRect>{QRect(0, 0, 50, 20)});
}

TEST(FrameDiff, AnAreaBeyondTheFrameIsClipped) {
    FrameDiff diff;
    // From (30, 10) a 40 x 20 frame has 10 columns and 10 rows left.
    EXPECT_EQ(diff.take(frame(0xff000000), QRect(30, 10, 100, 100)),
              std::vector<QRect>{QRect(30, 10, 10, 10)});
    // An area wholly outside gives an empty list, not a list with an empty rectangle.
    EXPECT_TRUE(diff.take(frame(0xff000000), QRect(50, 30, 5, 5)).empty());
}

} // namespace
