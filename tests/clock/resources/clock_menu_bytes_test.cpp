// The pop-up menu template, byte by byte.
#include "clock_resources.h"

#include <gtest/gtest.h>

namespace {

// The first word counts the whole template: a 10-byte header plus items of 24, 22, 6 and 20 bytes
// make 82. An item is 6 bytes of style, attribute and id, then its text with a closing NUL; the
// separator has no text, not even the NUL.
TEST(ClockMenuBytes, ExactTemplate) {
    // clang-format off
    const std::vector<std::uint8_t> expected{
        82, 0,   0, 0,   0x62, 0x03,   10, 0,   4, 0,        // cb, version, cp 866, offset, count
        1, 0,   0, 0,   0xE9, 0x03,                          // MIS_TEXT, 1001
        '~','B','a','r','H','o','s','t',' ','s','e','t','t','i','n','g','s', 0,
        1, 0,   0, 0,   0xEA, 0x03,                          // MIS_TEXT, 1002
        '~','C','l','o','c','k',' ','s','e','t','t','i','n','g','s', 0,
        4, 0,   0x00, 0x40,   0xFF, 0xFF,                    // MIS_SEPARATOR, MIA_DISABLED
        1, 0,   0, 0,   0xEB, 0x03,                          // MIS_TEXT, 1003
        '~','E','x','i','t',' ','B','a','r','H','o','s','t', 0,
    };
    // clang-format on
    EXPECT_EQ(pmres::buildMenuTemplate(pmres::clockMenuSpec()), expected);
}

// The outer length takes in the nested template: 10 of header, 8 of item and 18 of submenu make
// 36. The inner length counts only its own 10 + 8.
TEST(MenuBuilder, SubmenuFollowsItsItemText) {
    pmres::MenuSpec inner;
    inner.items = {{1, 0, 7, "A", {}}};
    pmres::MenuSpec outer;
    outer.items = {{0x0011, 0, 5, "S", {inner}}};
    const std::vector<std::uint8_t> expected{
        36,   0, 0, 0, 0x62, 3, 10,  0, 1, 0, // outer header
        0x11, 0, 0, 0, 5,    0, 'S', 0,       // MIS_TEXT|MIS_SUBMENU, 5, "S"
        18,   0, 0, 0, 0x62, 3, 10,  0, 1, 0, // inner header
        1,    0, 0, 0, 7,    0, 'A', 0,       // MIS_TEXT, 7, "A"
    };
    EXPECT_EQ(pmres::buildMenuTemplate(outer), expected);
}

// 0x0010 is MIS_SUBMENU: a reader of the bytes would take whatever follows this item for a submenu
// header.
TEST(MenuBuilder, SubmenuStyleWithoutSubmenuIsRefused) {
    pmres::MenuSpec m;
    m.items = {{0x0010, 0, 5, "", {}}};
    EXPECT_THROW(pmres::buildMenuTemplate(m), std::invalid_argument);
}

} // namespace
