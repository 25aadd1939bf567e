// The bar's settings dialog template, pinned byte for byte: its size, its
// header, some items field by field and a checksum over the whole.
#include "host_dialog_template.h"
#include "support/dialog_template_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

const std::vector<std::uint8_t>& dialog() {
    static const auto bytes = pmres::buildDialogTemplate(barhost::hostDialogSpec());
    return bytes;
}

TEST(HostDialogBytes, SizeAndHeader) {
    pmtest::expectDialogHeader(dialog(), 1052);
}

// An item, and where its text and its control data lie.
struct Expected {
    std::size_t index;
    pmtest::DialogItemBytes item;
    unsigned offText;
    unsigned offCtlData;
};

// Literal values, read off the template as the bar has always carried it.
const Expected kItems[] = {
    {0, {25, 0x01, "BarHost settings", 0x94000080, 100, 40, 170, 242, 2000}, 794, 811},
    {1, {0, 0x05, "Clocks", 0x80010002, 5, 86, 160, 140, 2010}, 815, 0xFFFF},
    {3, {0, 0x02, "", 0x80030004, 90, 134, 50, 80, 2012}, 840, 0xFFFF},
    {10, {0, 0x05, "", 0x80000401, 10, 144, 150, 10, 2052}, 904, 0xFFFF},
    {12, {0, 0x05, "Its na~me in the bar", 0x80002401, 10, 120, 75, 10, 2050}, 906, 0xFFFF},
    {13, {0, 0x06, "", 0x80030008, 88, 121, 70, 8, 2051}, 927, 0xFFFF},
    {15, {0, 0x06, "", 0x80030008, 62, 105, 96, 8, 2041}, 943, 0xFFFF},
    {18, {0, 0x03, "~Floating", 0x80030004, 10, 66, 50, 10, 2021}, 965, 0xFFFF},
    {19, {0, 0x03, "~Top", 0x80020004, 62, 66, 45, 10, 2022}, 975, 0xFFFF},
    {25, {0, 0x03, "~Close", 0x80030400, 65, 4, 40, 14, 2001}, 1045, 0xFFFF},
};

TEST(HostDialogBytes, ItemsFieldByField) {
    const auto& b = dialog();
    for (const Expected& e : kItems) {
        const std::size_t at = pmtest::dialogItemAt(e.index);
        SCOPED_TRACE(e.index);
        pmtest::expectDialogItem(b, e.index, e.item);
        EXPECT_EQ(le16(b, at + 10), e.offText);
        EXPECT_EQ(le16(b, at + 28), e.offCtlData);
    }
}

TEST(HostDialogBytes, FrameControlDataIsTitleBarAndSystemMenu) {
    EXPECT_EQ(le32(dialog(), 811), 3u);
}

// FNV-1a over every byte: any change anywhere in the template shows here.
TEST(HostDialogBytes, Checksum) {
    std::uint32_t h = 2166136261u;
    for (std::uint8_t c : dialog()) {
        h ^= c;
        h *= 16777619u;
    }
    EXPECT_EQ(h, 0xde3bbc1du);
}

} // namespace
