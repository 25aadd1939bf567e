// The menu template parser on the pop-up menu and on corruptions of it.
#include "clock_resources.h"
#include "exact_copy.h"
#include "pm/pmwin.h"
#include "support/case_names.h"
#include "win/menu_template.h"

#include <gtest/gtest.h>

namespace {

// Checks the menu parser from both sides: templates built in memory must come back item by item,
// and damaged ones must be refused. Two templates feed the tests, a flat clock menu that is built
// once and shared, and a nested one that is rebuilt on each call. Since the shared bytes are
// const, a test that corrupts them first takes its own vector. Damaged input reaches the parser
// through a heap copy of exact length, so a read past the end shows up even when the parser
// returns the expected refusal.
const std::vector<std::uint8_t>& clockMenu() {
    static const auto bytes = pmres::buildMenuTemplate(pmres::clockMenuSpec());
    return bytes;
}

TEST(MenuTemplateParse, ClockMenuItems) {
    pm::MenuTemplate m;
    std::string error;
    ASSERT_TRUE(pm::parseMenuTemplate(clockMenu(), &m, &error)) << error;
    EXPECT_EQ(m.codepage, 866);
    // This stops the test on a wrong count, because the loop below indexes four items
    // unconditionally.
    ASSERT_EQ(m.items.size(), 4u);
    struct Row {
        USHORT style, attribute, id;
        const char* text;
    } const expected[] = {
        {MIS_TEXT, 0, 1001, "~BarHost settings"},
        {MIS_TEXT, 0, 1002, "~Clock settings"},
        {MIS_SEPARATOR, MIA_DISABLED, 0xFFFF, ""},
        {MIS_TEXT, 0, 1003, "~Exit BarHost"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.items[i].style, expected[i].style) << i;
        EXPECT_EQ(m.items[i].attribute, expected[i].attribute) << i;
        EXPECT_EQ(m.items[i].id, expected[i].id) << i;
        EXPECT_EQ(m.items[i].text, expected[i].text) << i;
        EXPECT_TRUE(m.items[i].submenu.empty()) << i;
    }
}

// The item after the submenu is there to show that the parser resumes behind the nested template.
// With a 10-byte header and 6 bytes before each text, the inner menu starts at 10 + 6 + 4 = 20.
std::vector<std::uint8_t> nestedMenu() {
    pmres::MenuSpec inner;
    inner.items = {{MIS_TEXT, MIA_CHECKED, 7, "Inner", {}}};
    pmres::MenuSpec outer;
    outer.items = {{MIS_TEXT | MIS_SUBMENU, 0, 5, "Sub", {inner}}, {MIS_TEXT, 0, 6, "After", {}}};
    return pmres::buildMenuTemplate(outer);
}

TEST(MenuTemplateParse, SubmenuAndTheItemAfterIt) {
    pm::MenuTemplate m;
    std::string error;
    // The template is a temporary that is gone after this statement, so the checks below need a
    // parsed menu that does not point into it.
    ASSERT_TRUE(pm::parseMenuTemplate(nestedMenu(), &m, &error)) << error;
    ASSERT_EQ(m.items.size(), 2u);
    EXPECT_EQ(m.items[0].text, "Sub");
    ASSERT_EQ(m.items[0].submenu.size(), 1u);
    ASSERT_EQ(m.items[0].submenu[0].items.size(), 1u);
    EXPECT_EQ(m.items[0].submenu[0].items[0].id, 7);
    EXPECT_EQ(m.items[0].submenu[0].items[0].attribute, MIA_CHECKED);
    EXPECT_EQ(m.items[0].submenu[0].items[0].text, "Inner");
    EXPECT_EQ(m.items[1].id, 6);
    EXPECT_EQ(m.items[1].text, "After");
}

// The error is compared in full, so rewording a parser message means changing the table too.
struct Corruption {
    const char* name;
    void (*apply)(std::vector<std::uint8_t>& b);
    const char* error;
};

using testnames::PrintTo; // a case prints as its own words

// Offset 0 holds the menu size, 6 the offset of the items and 8 their count. The values sit close
// to the limits: 9 is one less than the 10-byte header, and 4 would place the items inside it. A
// count of 5 passes the check on the count but runs out of bytes after the fourth item. The last
// byte is the NUL of the final text.
const Corruption kCorruptions[] = {
    {"SizeBelowHeader", [](auto& b) { put16(b, 0, 9); }, "menu size smaller than its header"},
    {"SizeBeyondBytes", [](auto& b) { put16(b, 0, 83); },
     "truncated: menu larger than the bytes given"},
    {"ItemsPastEnd", [](auto& b) { put16(b, 6, 90); }, "item offset out of range"},
    {"ItemsOverlapHeader", [](auto& b) { put16(b, 6, 4); }, "item offset out of range"},
    {"CountTooLarge", [](auto& b) { put16(b, 8, 13); }, "item count too large"},
    {"CountMax", [](auto& b) { put16(b, 8, 0xFFFF); }, "item count too large"},
    {"FifthItemMissing", [](auto& b) { put16(b, 8, 5); }, "item lies past the end of the menu"},
    {"LastTextWithoutNul", [](auto& b) { b.back() = 'X'; }, "item text without terminator"},
};

class MenuTemplateCorrupt : public ::testing::TestWithParam<Corruption> {};

TEST_P(MenuTemplateCorrupt, RefusedWithReason) {
    // Each case damages a fresh copy, so corruptions do not add up.
    std::vector<std::uint8_t> bytes = clockMenu();
    GetParam().apply(bytes);
    const ExactCopy copy(bytes, bytes.size());
    pm::MenuTemplate m;
    std::string error;
    EXPECT_FALSE(pm::parseMenuTemplate(copy.span(), &m, &error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuTemplateCorrupt, ::testing::ValuesIn(kCorruptions),
                         testnames::caseName);

TEST(MenuTemplateParse, SubmenuLargerThanItsParentIsRefused) {
    std::vector<std::uint8_t> bytes = nestedMenu();
    // 200 is more than the whole outer template, so the nested size has to be checked against the
    // bytes left, not taken as given.
    put16(bytes, 10 + 6 + 4, 200); // the inner header's size
    const ExactCopy copy(bytes, bytes.size());
    pm::MenuTemplate m;
    std::string error;
    EXPECT_FALSE(pm::parseMenuTemplate(copy.span(), &m, &error));
    EXPECT_EQ(error, "truncated: menu larger than the bytes given");
}

TEST(MenuTemplateParse, EveryTruncationIsRefused) {
    const std::vector<std::uint8_t> nested = nestedMenu();
    // Both pointers must be to const vectors, or the type of the braced list cannot be deduced.
    for (const auto* full : {&clockMenu(), &nested}) {
        for (std::size_t n = 0; n < full->size(); ++n) {
            // The size field still states the full length here, and n = 0 gives an empty span.
            const ExactCopy copy(*full, n);
            pm::MenuTemplate m;
            std::string error;
            EXPECT_FALSE(pm::parseMenuTemplate(copy.span(), &m, &error)) << "length " << n;
        }
    }
}

TEST(MenuTemplateParse, ShortenedTemplatesStayInBounds) {
    const std::vector<std::uint8_t> full = nestedMenu();
    for (std::size_t n = 10; n < full.size(); ++n) {
        std::vector<std::uint8_t> bytes = full;
        // The size field is lowered to match the cut, so the size check cannot catch it and the
        // refusal must come from walking the items. The loop starts at 10 because a smaller size
        // already fails as less than a header.
        put16(bytes, 0, static_cast<unsigned>(n));
        const ExactCopy copy(bytes, n);
        pm::MenuTemplate m;
        std::string error;
        EXPECT_FALSE(pm::parseMenuTemplate(copy.span(), &m, &error)) << "length " << n;
    }
}

} // namespace
