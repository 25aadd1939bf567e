// What the bar's dialog says of a size, held against the plug-in's own face:
// at the size said to show every field the seconds are drawn, a pixel less
// and they are not; below the size of the smallest glyph, nothing is.
#include "bar_fixture.h"

#include "face_picture.h"
#include "fields_at_size.h"

#include "pm/pmgpi.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace barhost;
using namespace bartest;

namespace {

constexpr ClockSettings kEveryField{CLOCKTYPE_CLOCK, CLR_PALEGRAY, CLR_BLACK, 100, 1, 1, 0x3F};

// Black pixels of the face between columns [from, to).
int inkBetween(const QImage& image, int from, int to) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = std::max(from, 0); x < std::min(to, img.width()); ++x)
            if (img.pixel(x, y) == 0xFF000000u) ++ink;
    return ink;
}

class FieldsAtSize : public BarFixture {
  protected:
    QImage face(const ClockSettings& s, LONG cx, LONG cy) {
        GivenWords words;
        words.values = s;
        words.given = GivenWords::kAll;
        FacePicture out;
        EXPECT_TRUE(paintFace(hab_, cls_, words, QString(), cx, cy, false, &out));
        return out.image;
    }
};

TEST_F(FieldsAtSize, TheSmallestSizeForEveryFieldIsTheFacesOwn) {
    const SIZEL all = sizeShowingAll(kEveryField);
    EXPECT_EQ(all.cx, 345);
    EXPECT_EQ(all.cy, 33);
    // The seconds end the row: its last fifth of a glyph's width and more.
    const QImage fits = face(kEveryField, all.cx, 60);
    const QImage short1 = face(kEveryField, all.cx - 1, 60);
    EXPECT_GT(inkBetween(fits, 326, all.cx), 0) << "seconds at " << all.cx;
    EXPECT_EQ(inkBetween(short1, 326, all.cx), 0) << "no seconds at " << all.cx - 1;
    EXPECT_GT(inkBetween(short1, 0, 300), 0) << "the rest still there";
    EXPECT_EQ(fieldsShownAt(kEveryField, all.cx, 60), 0x3Fu);
    EXPECT_EQ(fieldsShownAt(kEveryField, all.cx - 1, 60), 0x1Fu);
    // The same across: a row 33 high shows the seconds (from 81 units of 4
    // on), 32 does not (the minute ends at 79 units of 3.875, 306).
    EXPECT_GT(inkBetween(face(kEveryField, 800, all.cy), 326, 800), 0);
    EXPECT_EQ(inkBetween(face(kEveryField, 800, all.cy - 1), 310, 800), 0);
    EXPECT_GT(inkBetween(face(kEveryField, 800, all.cy - 1), 0, 306), 0);
    EXPECT_EQ(fieldsShownAt(kEveryField, 800, all.cy - 1), 0x1Fu);
}

TEST_F(FieldsAtSize, TooSmallShowsNothing) {
    // A unit of 2 pixels: 172 wide holds the row of 86 units.
    EXPECT_GT(inkBetween(face(kEveryField, 173, 60), 0, 173), 0);
    EXPECT_EQ(inkBetween(face(kEveryField, 172, 60), 0, 172), 0);
    EXPECT_EQ(fieldsShownAt(kEveryField, 173, 60), 0x1Fu);
    EXPECT_EQ(fieldsShownAt(kEveryField, 172, 60), 0u);
}

// Half the scale needs twice the size; fewer fields, a shorter row.
TEST_F(FieldsAtSize, TheScaleAndTheFieldsChosenCount) {
    ClockSettings half = kEveryField;
    half.scalePercent = 50;
    EXPECT_EQ(sizeShowingAll(half).cx, 689);
    ClockSettings hm = kEveryField;
    hm.appearance = 0x18;                 // hour and minute
    EXPECT_EQ(sizeShowingAll(hm).cx, 49); // 24 units of 2, and the last pixel
    EXPECT_EQ(sizeShowingAll(hm).cy, 17);
    EXPECT_EQ(fieldsShownNote(hm, 48, 60), "Too small: shows nothing");
    EXPECT_EQ(fieldsShownNote(hm, 49, 60), "Shows every field");
    EXPECT_EQ(inkBetween(face(hm, 48, 60), 0, 48), 0);
    EXPECT_GT(inkBetween(face(hm, 49, 60), 0, 49), 0);
    ClockSettings none = kEveryField;
    none.appearance = 0;
    EXPECT_EQ(fieldsShownNote(none, 400, 60), "Shows no field");
    EXPECT_EQ(sizeShowingAllNote(none), "");
    ClockSettings timer = kEveryField;
    timer.displayType = CLOCKTYPE_TIMER;
    EXPECT_EQ(fieldsShownNote(timer, 400, 60), "Shows no field");
    ClockSettings tiny = kEveryField;
    tiny.scalePercent = 1;
    EXPECT_EQ(sizeShowingAllNote(tiny), "No size shows every field at this scale");
}

} // namespace
