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
    pmtest::expectDialogHeader(dialog(), 1322);
}

// An item, and where its text and its control data lie.
struct Expected {
    std::size_t index;
    pmtest::DialogItemBytes item;
    unsigned offText;
    unsigned offCtlData;
};

// Literal values, read off the template as the bar carries it: the monitor
// group stands to the right of the clocks, before the Close button.
const Expected kItems[] = {
    {0, {32, 0x01, "BarHost settings", 0x94000080, 100, 40, 335, 242, 2000}, 1004, 1021},
    {1, {0, 0x05, "Clocks", 0x80010002, 5, 86, 160, 140, 2010}, 1025, 0xFFFF},
    {3, {0, 0x02, "", 0x80030004, 90, 134, 50, 80, 2012}, 1050, 0xFFFF},
    {10, {0, 0x05, "", 0x80000401, 10, 144, 150, 10, 2062}, 1114, 0xFFFF},
    {12, {0, 0x05, "Its na~me in the bar", 0x80002401, 10, 120, 75, 10, 2060}, 1116, 0xFFFF},
    {13, {0, 0x06, "", 0x80030008, 88, 121, 70, 8, 2061}, 1137, 0xFFFF},
    {15, {0, 0x06, "", 0x80030008, 62, 105, 96, 8, 2041}, 1153, 0xFFFF},
    {18, {0, 0x03, "~Floating", 0x80030004, 10, 66, 50, 10, 2021}, 1175, 0xFFFF},
    {19, {0, 0x03, "~Top", 0x80020004, 62, 66, 45, 10, 2022}, 1185, 0xFFFF},
    {25, {0, 0x05, "Monitor", 0x80010002, 170, 86, 160, 140, 2050}, 1255, 0xFFFF},
    {26, {0, 0x05, "M~onitor", 0x80002401, 175, 204, 40, 10, 2051}, 1263, 0xFFFF},
    {27, {0, 0x02, "", 0x80030004, 215, 134, 110, 80, 2052}, 1272, 0xFFFF},
    {31, {0, 0x05, "", 0x80004001, 175, 90, 150, 78, 2056}, 1314, 0xFFFF},
    {32, {0, 0x03, "~Close", 0x80030400, 147, 4, 40, 14, 2001}, 1315, 0xFFFF},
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
    EXPECT_EQ(le32(dialog(), 1021), 3u);
}

// FNV-1a over every byte: any change anywhere in the template shows here.
TEST(HostDialogBytes, Checksum) {
    std::uint32_t h = 2166136261u;
    for (std::uint8_t c : dialog()) {
        h ^= c;
        h *= 16777619u;
    }
    EXPECT_EQ(h, 0xed6dae8bu);
}

} // namespace
