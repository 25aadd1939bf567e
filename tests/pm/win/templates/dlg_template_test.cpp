// The dialog template parser on the settings dialog and on corruptions of it.
#include "clock_resources.h"
#include "exact_copy.h"
#include "pm/pmwin.h"
#include "support/case_names.h"
#include "win/dlg_template.h"

#include <gtest/gtest.h>

namespace {

// Built once and shared by the tests, so a test that wants to change bytes must work on its own
// copy.
const std::vector<std::uint8_t>& clockDialog() {
    static const auto bytes = pmres::buildDialogTemplate(pmres::clockDialogSpec());
    return bytes;
}

// Offset of item i in the template: a 14-byte header, then 30 bytes per item. Item 0 is the frame
// and item 10 starts at 314. With 32 items the table ends at 14 + 30 * 32 = 974, where the data
// area begins.
std::size_t itemAt(std::size_t i) {
    return 14 + 30 * i;
}

TEST(DlgTemplateParse, SettingsDialogTree) {
    pm::DlgTemplate t;
    std::string error;
    ASSERT_TRUE(pm::parseDlgTemplate(clockDialog(), &t, &error)) << error;
    EXPECT_EQ(t.codepage, 866);
    EXPECT_EQ(t.status, 1);
    // Accepted although no item has this index, whereas 32, just past the last item, is refused in
    // the table of corruptions.
    EXPECT_EQ(t.focusItem, 0xFFFF);
    EXPECT_EQ(t.itemCount, 32u);
    EXPECT_EQ(t.root.classId, WC_FRAME_ID);
    EXPECT_EQ(t.root.text, "Barhost Clock");
    EXPECT_EQ(t.root.style, 0x940000C0u);
    EXPECT_EQ(t.root.x, 123);
    EXPECT_EQ(t.root.cy, 210);
    EXPECT_EQ(t.root.ctlData, (std::vector<BYTE>{3, 0, 0, 0}));
    ASSERT_EQ(t.root.children.size(), 31u);
    // Indexes among the children are one below the item numbers, since the frame is item 0: this
    // is item 10, the one whose control data the corruptions alter.
    const auto& slider = t.root.children[9];
    EXPECT_EQ(slider.id, 1021);
    EXPECT_EQ(slider.classId, WC_SLIDER_ID);
    // The first two bytes hold the size of the control data, low byte first, and count themselves:
    // 12 for the whole array.
    EXPECT_EQ(slider.ctlData, (std::vector<BYTE>{12, 0, 0, 0, 100, 0, 1, 0, 100, 0, 1, 0}));
    const auto& top = t.root.children[19];
    EXPECT_EQ(top.id, 1043);
    EXPECT_EQ(top.text, "Top");
    EXPECT_EQ(top.cx, 41);
    EXPECT_FALSE(top.hasCtlData);
    EXPECT_TRUE(top.children.empty());
}

TEST(DlgTemplateParse, NamedClassAndNestedChildrenInPreOrder) {
    pmres::DialogSpec spec;
    spec.frame.classId = WC_FRAME_ID;
    spec.frame.ctlData = pmres::frameCtlData(0);
    pmres::DialogItemSpec group;
    group.className = "MyGroup";
    group.text = "G";
    group.id = 10;
    pmres::DialogItemSpec leaf;
    leaf.classId = WC_BUTTON_ID;
    leaf.text = "L";
    leaf.id = 11;
    leaf.x = -5;
    // The braces copy the leaf, so it must be complete by now. The same holds for the group when
    // it is put into the frame below.
    group.children = {leaf};
    pmres::DialogItemSpec last;
    last.classId = WC_STATIC_ID;
    last.id = 12;
    spec.frame.children = {group, last};
    pm::DlgTemplate t;
    std::string error;
    ASSERT_TRUE(pm::parseDlgTemplate(pmres::buildDialogTemplate(spec), &t, &error)) << error;
    ASSERT_EQ(t.root.children.size(), 2u);
    // A class given by name leaves the numeric id at 0; the name is kept in className.
    EXPECT_EQ(t.root.children[0].classId, 0u);
    EXPECT_EQ(t.root.children[0].className, "MyGroup");
    ASSERT_EQ(t.root.children[0].children.size(), 1u);
    EXPECT_EQ(t.root.children[0].children[0].id, 11);
    // The coordinate is read as a signed 16-bit value, so -5 does not come back as 65531.
    EXPECT_EQ(t.root.children[0].children[0].x, -5);
    EXPECT_EQ(t.root.children[1].id, 12);
    // The count covers the whole tree in pre-order: frame, group, leaf and last. The leaf is item
    // 2, although it is not a direct child of the frame.
    EXPECT_EQ(t.itemCount, 4u);
}

// One damaged template: apply changes the bytes in place, and error is the exact text the parser
// must give. The lambdas capture nothing, so they convert to this plain function pointer.
struct Corruption {
    const char* name;
    void (*apply)(std::vector<std::uint8_t>& b);
    const char* error;
};

using testnames::PrintTo; // a case prints as its own words

// Reads the 16-bit offset, low byte first, at byte 28 of item 10, where the slider's control data
// starts. The two corruptions using it change the size stored there: a high byte of 1 makes 12
// into 268, which runs past the end, and a low byte of 0 makes it shorter than the size field
// itself.
std::size_t sliderCtlData(const std::vector<std::uint8_t>& b) {
    return b.at(itemAt(10) + 28) | (b.at(itemAt(10) + 29) << 8);
}

// The data area starts at 974 with the frame's title (14 bytes) and control
// data (4), then item 1's text.
const Corruption kCorruptions[] = {
    {"SizeBelowHeader", [](auto& b) { put16(b, 0, 10); },
     "template size 10 smaller than its header"},
    {"SizeBeyondBytes", [](auto& b) { put16(b, 0, 1212); },
     "truncated: template of 1212 bytes, 1211 given"},
    {"ItemsOverlapHeader", [](auto& b) { put16(b, 6, 12); }, "first item overlaps the header"},
    {"ItemsPastEnd", [](auto& b) { put16(b, 6, 1200); },
     "item 0: lies past the end of the template"},
    {"TooManyChildren", [](auto& b) { put16(b, itemAt(0) + 2, 40); },
     "item 0: 40 children do not fit the template"},
    {"ChildCountMax", [](auto& b) { put16(b, itemAt(0) + 2, 0xFFFF); },
     "item 0: 65535 children do not fit the template"},
    {"TextOffsetPastEnd", [](auto& b) { put16(b, itemAt(1) + 10, 1300); },
     "item 1: text out of range"},
    {"TextLengthPastEnd", [](auto& b) { put16(b, itemAt(1) + 8, 1000); },
     "item 1: text out of range"},
    {"TextWithoutNul", [](auto& b) { b.at(974 + 14 + 4 + 8) = 'X'; },
     "item 1: text without terminator"},
    {"EmptyTextPastEnd", [](auto& b) { put16(b, itemAt(7) + 10, 1211); },
     "item 7: text out of range"},
    {"NamedClassPastEnd",
     [](auto& b) {
         // Bytes 4 and 6 of an item hold the class name's length and offset. Three bytes from 1210
         // would end at 1213, beyond the 1211 bytes of the template.
         put16(b, itemAt(2) + 4, 3);
         put16(b, itemAt(2) + 6, 1210);
     },
     "item 2: class name out of range"},
    {"PresParamsPastEnd", [](auto& b) { put16(b, itemAt(3) + 26, 1209); },
     "item 3: presentation parameters out of range"},
    {"FrameCtlDataPastEnd", [](auto& b) { put16(b, itemAt(0) + 28, 1209); },
     "item 0: control data out of range"},
    {"SliderCtlDataPastEnd", [](auto& b) { put16(b, itemAt(10) + 28, 1210); },
     "item 10: control data out of range"},
    {"SliderCtlDataTooLong", [](auto& b) { b.at(sliderCtlData(b) + 1) = 1; },
     "item 10: control data out of range"},
    {"SliderCtlDataSizeZero", [](auto& b) { b.at(sliderCtlData(b)) = 0; },
     "item 10: control data shorter than its size field"},
    {"FocusItemMissing", [](auto& b) { put16(b, 10, 32); }, "focus item 32 does not exist"},
};

class DlgTemplateCorrupt : public ::testing::TestWithParam<Corruption> {};

// Each case damages a fresh copy, so the shared template stays intact for the others. The message
// is compared whole, which also pins the item number and the check that caught the damage.
TEST_P(DlgTemplateCorrupt, RefusedWithReason) {
    std::vector<std::uint8_t> bytes = clockDialog();
    GetParam().apply(bytes);
    const ExactCopy copy(bytes, bytes.size());
    pm::DlgTemplate t;
    std::string error;
    EXPECT_FALSE(pm::parseDlgTemplate(copy.span(), &t, &error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, DlgTemplateCorrupt, ::testing::ValuesIn(kCorruptions),
                         testnames::caseName);

TEST(DlgTemplateParse, FocusItemInRangeIsKept) {
    std::vector<std::uint8_t> bytes = clockDialog();
    // Offset 10 of the header holds the focus item. With 32 items, 31 is the last valid index.
    put16(bytes, 10, 31);
    pm::DlgTemplate t;
    std::string error;
    ASSERT_TRUE(pm::parseDlgTemplate(bytes, &t, &error)) << error;
    EXPECT_EQ(t.focusItem, 31);
}

// The size field still states the full length here, so every shorter input must be refused with a
// reason, down to an empty one that lacks even the size field.
TEST(DlgTemplateParse, EveryTruncationIsRefused) {
    const auto& full = clockDialog();
    for (std::size_t n = 0; n < full.size(); ++n) {
        const ExactCopy copy(full, n);
        pm::DlgTemplate t;
        std::string error;
        EXPECT_FALSE(pm::parseDlgTemplate(copy.span(), &t, &error)) << "length " << n;
        EXPECT_FALSE(error.empty()) << "length " << n;
    }
}

// A template whose own size says it is shorter: every length either parses or
// is refused, and nothing is read beyond it (AddressSanitizer watches).
TEST(DlgTemplateParse, ShortenedTemplatesStayInBounds) {
    std::size_t parsed = 0;
    for (std::size_t n = 14; n < clockDialog().size(); ++n) {
        std::vector<std::uint8_t> bytes = clockDialog();
        // Makes the stated size agree with the bytes given, so the check for truncation passes and
        // the later checks of items and data have to refuse the template. The loop starts at 14
        // because a smaller size is already refused as below the header.
        put16(bytes, 0, static_cast<unsigned>(n));
        const ExactCopy copy(bytes, n);
        pm::DlgTemplate t;
        std::string error;
        if (pm::parseDlgTemplate(copy.span(), &t, &error))
            ++parsed;
        else
            EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(parsed, 0u); // the last item's control data ends the template
}

TEST(DlgTemplateParse, BytesAfterTheTemplateAreIgnored) {
    std::vector<std::uint8_t> bytes = clockDialog();
    // The stated size stays as it was, so the parser must go by that and not by the length of the
    // buffer.
    bytes.resize(bytes.size() + 5, 0xEE);
    pm::DlgTemplate t;
    std::string error;
    EXPECT_TRUE(pm::parseDlgTemplate(bytes, &t, &error)) << error;
}

} // namespace
