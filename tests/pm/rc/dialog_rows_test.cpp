// A dialog written as rows: each row becomes one item, in the rows' order.
#include "dialog_rows.h"
#include "pm/pmwin.h"

#include <gtest/gtest.h>

namespace {

// The numbers in a row differ from one another, so a swapped field shows up, and the negative y
// checks that the sign is kept.
const pmres::DialogRow kRows[] = {
    {7, WC_BUTTON_ID, "~Go", WS_VISIBLE | BS_PUSHBUTTON, 10, -4, 40, 14},
    {8, WC_STATIC_ID, "", WS_VISIBLE | SS_TEXT, 1, 2, 3, 4},
};

TEST(DialogRows, ControlTakesEveryFieldOfItsRow) {
    const pmres::DialogItemSpec item = pmres::dialogControl(kRows[0]);
    EXPECT_EQ(item.id, 7);
    EXPECT_EQ(item.classId, WC_BUTTON_ID);
    // The class is given by its id, so the name stays empty.
    EXPECT_EQ(item.className, "");
    EXPECT_EQ(item.text, "~Go");
    EXPECT_EQ(item.style, WS_VISIBLE | BS_PUSHBUTTON);
    EXPECT_EQ(item.x, 10);
    EXPECT_EQ(item.y, -4);
    EXPECT_EQ(item.cx, 40);
    EXPECT_EQ(item.cy, 14);
    EXPECT_TRUE(item.ctlData.empty());
    EXPECT_TRUE(item.children.empty());
}

TEST(DialogRows, FrameCarriesItsFrameFlags) {
    const pmres::DialogItemSpec frame =
        pmres::dialogFrame({100, WC_FRAME_ID, "T", WS_VISIBLE, 5, 6, 70, 80}, 0x0103);
    EXPECT_EQ(frame.id, 100);
    EXPECT_EQ(frame.classId, WC_FRAME_ID);
    EXPECT_EQ(frame.text, "T");
    EXPECT_EQ(frame.cy, 80);
    // The frame flags travel as control data: four bytes, lowest first, so 0x0103 becomes 03 01 00
    // 00.
    EXPECT_EQ(frame.ctlData, (std::vector<BYTE>{0x03, 0x01, 0, 0}));
}

TEST(DialogRows, ControlsKeepTheRowsOrder) {
    // The array is passed whole and its length is taken from its type, so a row added to kRows
    // changes the expected count below.
    const auto items = pmres::dialogControls(kRows);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 7);
    EXPECT_EQ(items[1].id, 8);
    EXPECT_EQ(items[1].classId, WC_STATIC_ID);
    EXPECT_EQ(items[1].cx, 3);
}

} // namespace
