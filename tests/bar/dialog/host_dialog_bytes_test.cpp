// The bar's settings dialog template, pinned byte for byte: its size, its
// header, some items field by field and a checksum over the whole.
#include "host_dialog_template.h"
#include "support/little_endian.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

const std::vector<std::uint8_t>& dialog() {
    static const auto bytes = pmres::buildDialogTemplate(barhost::hostDialogSpec());
    return bytes;
}

std::size_t itemAt(std::size_t i) {
    return 14 + 30 * i;
}

TEST(HostDialogBytes, SizeAndHeader) {
    const auto& b = dialog();
    ASSERT_EQ(b.size(), 908u);
    EXPECT_EQ(le16(b, 0), 908u);     // cbTemplate
    EXPECT_EQ(le16(b, 2), 0u);       // type
    EXPECT_EQ(le16(b, 4), 866u);     // code page
    EXPECT_EQ(le16(b, 6), 14u);      // first item
    EXPECT_EQ(le16(b, 8), 1u);       // template status
    EXPECT_EQ(le16(b, 10), 0xFFFFu); // no focus item
    EXPECT_EQ(le16(b, 12), 0u);      // no presentation parameters
}

struct Expected {
    std::size_t index;
    unsigned children;
    unsigned wcLow;
    const char* text;
    unsigned offText;
    std::uint32_t style;
    int x, y, cx, cy;
    unsigned id;
    unsigned offCtlData;
};

// Literal values, read off the template as the bar has always carried it.
const Expected kItems[] = {
    {0, 21, 0x01, "BarHost settings", 674, 0x94000080, 100, 40, 170, 206, 2000, 691},
    {1, 0, 0x05, "Clocks", 695, 0x80010002, 5, 86, 160, 104, 2010, 0xFFFF},
    {3, 0, 0x02, "", 720, 0x80030004, 90, 98, 50, 80, 2012, 0xFFFF},
    {11, 0, 0x06, "", 799, 0x80030008, 62, 105, 96, 8, 2041, 0xFFFF},
    {14, 0, 0x03, "~Floating", 821, 0x80030004, 10, 66, 50, 10, 2021, 0xFFFF},
    {15, 0, 0x03, "~Top", 831, 0x80020004, 62, 66, 45, 10, 2022, 0xFFFF},
    {21, 0, 0x03, "~Close", 901, 0x80030400, 65, 4, 40, 14, 2001, 0xFFFF},
};

TEST(HostDialogBytes, ItemsFieldByField) {
    const auto& b = dialog();
    for (const Expected& e : kItems) {
        const std::size_t at = itemAt(e.index);
        SCOPED_TRACE(e.index);
        EXPECT_EQ(le16(b, at + 0), 0u);
        EXPECT_EQ(le16(b, at + 2), e.children);
        EXPECT_EQ(le16(b, at + 4), 0u);
        EXPECT_EQ(le16(b, at + 6), e.wcLow);
        EXPECT_EQ(le16(b, at + 8), std::string(e.text).size());
        EXPECT_EQ(le16(b, at + 10), e.offText);
        EXPECT_EQ(cstrAt(b, e.offText), e.text);
        EXPECT_EQ(le32(b, at + 12), e.style);
        EXPECT_EQ(les16(b, at + 16), e.x);
        EXPECT_EQ(les16(b, at + 18), e.y);
        EXPECT_EQ(les16(b, at + 20), e.cx);
        EXPECT_EQ(les16(b, at + 22), e.cy);
        EXPECT_EQ(le16(b, at + 24), e.id);
        EXPECT_EQ(le16(b, at + 26), 0xFFFFu);
        EXPECT_EQ(le16(b, at + 28), e.offCtlData);
    }
}

TEST(HostDialogBytes, FrameControlDataIsTitleBarAndSystemMenu) {
    EXPECT_EQ(le32(dialog(), 691), 3u);
}

// FNV-1a over every byte: any change anywhere in the template shows here.
TEST(HostDialogBytes, Checksum) {
    std::uint32_t h = 2166136261u;
    for (std::uint8_t c : dialog()) {
        h ^= c;
        h *= 16777619u;
    }
    EXPECT_EQ(h, 0x8478749bu);
}

} // namespace
