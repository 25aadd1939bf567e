// The settings dialog template, byte by byte.
#include "clock_resources.h"
#include "support/case_names.h"
#include "support/dialog_template_bytes.h"

#include <gtest/gtest.h>

namespace {

// Builds the template on the first call and hands out the same bytes afterwards, so offsets and
// iterators taken in a test refer to one buffer.
const std::vector<std::uint8_t>& dialog() {
    static const auto bytes = pmres::buildDialogTemplate(pmres::clockDialogSpec());
    return bytes;
}

using pmtest::dialogItemAt;

// The size can be checked by hand: the texts with their NULs take 221 bytes and the control data 4
// + 12, so the data area fills the last 237 of the 1211 bytes.
TEST(ClockDialogBytes, SizeAndHeader) {
    pmtest::expectDialogHeader(dialog(), 1211);
}

using Expected = pmtest::DialogItemBytes;

// Literal values, written independently of the source tables.
const Expected kItems[] = {
    {31, 0x01, "Barhost Clock", 0x940000C0, 123, 23, 160, 210, 1000},
    {0, 0x03, "~Restore", 0x80020000, 10, 4, 40, 14, 1001},
    {0, 0x03, "~Help", 0xC0020000, 60, 4, 40, 14, 1002},
    {0, 0x03, "~Close", 0x80020000, 110, 4, 40, 14, 1003},
    {0, 0x05, "Color", 0x80010002, 5, 171, 150, 31, 1010},
    {0, 0x05, "Background", 0x80000001, 10, 185, 60, 8, 1011},
    {0, 0x05, "Foreground", 0x80000001, 10, 175, 60, 8, 1012},
    {0, 0x02, "", 0x80020004, 80, 55, 70, 140, 1013},
    {0, 0x02, "", 0x80020004, 80, 45, 70, 140, 1014},
    {0, 0x05, "Scale", 0x80010002, 5, 148, 150, 22, 1020},
    {0, 0x26, "", 0x80030018, 10, 152, 80, 10, 1021},
    {0, 0x06, "", 0x8001000A, 102, 153, 20, 8, 1022},
    {0, 0x05, "%", 0x80012801, 126, 153, 7, 8, 1023},
    {0, 0x05, "Horizontal alignment", 0x80010002, 5, 124, 150, 22, 1030},
    {0, 0x03, "Left", 0x80020004, 10, 128, 40, 10, 1031},
    {0, 0x03, "Center", 0x80020004, 60, 128, 40, 10, 1032},
    {0, 0x03, "Right", 0x80020004, 110, 128, 40, 10, 1033},
    {0, 0x05, "Vertical alignment", 0x80010002, 5, 100, 150, 22, 1040},
    {0, 0x03, "Bottom", 0x80020004, 10, 104, 40, 10, 1041},
    {0, 0x03, "Center", 0x80020004, 60, 104, 40, 10, 1042},
    {0, 0x03, "Top", 0x80020004, 110, 104, 41, 10, 1043},
    {0, 0x05, "Type", 0x80010002, 5, 76, 150, 22, 1050},
    {0, 0x03, "Clock", 0x80020004, 10, 80, 40, 10, 1051},
    {0, 0x03, "Uptime", 0x80020004, 60, 80, 40, 10, 1052},
    {0, 0x03, "Timer", 0xC0020004, 110, 80, 40, 10, 1053},
    {0, 0x05, "Appearance", 0x80010002, 5, 33, 150, 41, 1060},
    {0, 0x03, "Day", 0x80020002, 10, 56, 40, 10, 1061},
    {0, 0x03, "Month", 0x80020002, 10, 46, 40, 10, 1062},
    {0, 0x03, "Year", 0x80020002, 10, 36, 50, 10, 1063},
    {0, 0x03, "Hour", 0x80020002, 80, 56, 40, 10, 1064},
    {0, 0x03, "Minute", 0x80020002, 80, 46, 40, 10, 1065},
    {0, 0x03, "Second", 0x80020002, 80, 36, 40, 10, 1066},
};

class ClockDialogItem : public ::testing::TestWithParam<std::size_t> {};

// Runs once per item, so a failure names the entry that differs.
TEST_P(ClockDialogItem, EveryField) {
    const auto& b = dialog();
    const std::size_t i = GetParam();
    const Expected& e = kItems[i];
    pmtest::expectDialogItem(b, i, e);
    // The frame, item 0, and the slider, id 1021, carry control data. The other items must hold
    // 0xFFFF in the offset field at byte 28, which means none.
    const bool hasCtlData = i == 0 || e.id == 1021;
    if (!hasCtlData) {
        EXPECT_EQ(le16(b, dialogItemAt(i) + 28), 0xFFFFu);
    }
}

// The range excludes its end, giving indexes 0 to 31; it must grow with kItems or new rows go
// unchecked.
INSTANTIATE_TEST_SUITE_P(AllItems, ClockDialogItem, ::testing::Range<std::size_t>(0, 32),
                         testnames::caseName);

// Walks the data area with a running offset and requires each text to start where the previous
// data ended, so gaps, overlaps and shared strings fail.
TEST(ClockDialogBytes, DataAreaHoldsTextsThenControlDataInItemOrder) {
    const auto& b = dialog();
    std::size_t at = dialogItemAt(32); // the data area starts after the 32 items
    for (std::size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(le16(b, dialogItemAt(i) + 10), at) << "text of item " << i;
        // The added 1 is the terminating NUL, which also gives an empty text a byte of its own.
        at += std::string(kItems[i].text).size() + 1;
        // Item 10 is the slider. The frame's text takes 14 bytes, its 4 control bytes follow, and
        // the text of item 1 comes after those.
        if (i == 0 || i == 10) {
            EXPECT_EQ(le16(b, dialogItemAt(i) + 28), at) << "control data of item " << i;
            at += i == 0 ? 4 : 12;
        }
    }
    // Nothing may follow the last text.
    EXPECT_EQ(at, b.size());
}

// The 3 combines the frame flags for the title bar, 1, and the system menu, 2.
TEST(ClockDialogBytes, FrameControlDataIsTitleBarAndSystemMenu) {
    const auto& b = dialog();
    EXPECT_EQ(le32(b, le16(b, dialogItemAt(0) + 28)), 3u);
}

// Finds the data through the item's own offset, so a change to an earlier text moves it without
// breaking this test.
TEST(ClockDialogBytes, SliderControlData) {
    const auto& b = dialog();
    const std::size_t at = le16(b, dialogItemAt(10) + 28);
    const std::vector<std::uint8_t> slider(b.begin() + at, b.begin() + at + 12);
    const std::vector<std::uint8_t> expected{12, 0, 0, 0, 100, 0, 1, 0, 100, 0, 1, 0};
    EXPECT_EQ(slider, expected);
}

// Item 8 is also empty, yet its offset is one byte further on: empty texts aren't merged.
TEST(ClockDialogBytes, EmptyTextIsOneNulByte) {
    const auto& b = dialog();
    const std::size_t at = le16(b, dialogItemAt(7) + 10); // the background list
    EXPECT_EQ(b.at(at), 0);
    EXPECT_EQ(le16(b, dialogItemAt(8) + 10), at + 1);
}

} // namespace
