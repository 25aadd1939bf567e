// What the dialog shows when it opens, and that opening changes nothing.
#include "settings_fixture.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace {

using segtest::SettingsFixture;

// Indexed by list row, not by colour index: YELLOW is row 7 with colour 6, and DARKGRAY follows it
// as row 8 with colour 8.
const char* const kNames[16] = {
    "WHITE",    "BLACK",    "BLUE",    "RED",      "PINK",      "GREEN",    "CYAN",  "YELLOW",
    "DARKGRAY", "DARKBLUE", "DARKRED", "DARKPINK", "DARKGREEN", "DARKCYAN", "BROWN", "PALEGRAY"};

// The second half of the parameter is the room in the buffer, which limits what the list box
// copies.
std::string itemText(HWND list, SHORT i) {
    char buffer[32] = {};
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof buffer), MPFROMP(buffer));
    return buffer;
}

TEST_F(SettingsFixture, BothListsHoldTheSixteenColoursInTableOrder) {
    open();
    for (ULONG id : {1013u, 1014u}) {
        // Checked before the rows are read: a longer list would otherwise pass, as only the first
        // 16 names are compared.
        ASSERT_EQ(LONGFROMMR(WinSendMsg(item(id), LM_QUERYITEMCOUNT, MPVOID, MPVOID)), 16u);
        for (SHORT i = 0; i < 16; ++i)
            EXPECT_EQ(itemText(item(id), i), kNames[i]) << "list " << id << " item " << i;
    }
}

struct Opening {
    const char* what;
    ClockSettings settings;
    // Rows counted from 0, or -1 when the stored colour is not in the list; the matching text is
    // then empty.
    LONG backItem, foreItem;
    const char *backText, *foreText;
    LONG arm;
    const char* field;
    ULONG hRadio, vRadio, typeRadio; // the checked button of each group, 0 for none
};

using testnames::PrintTo; // a case prints as its own words

class OpeningTest : public SettingsFixture, public ::testing::WithParamInterface<Opening> {};

// Filling the controls can itself make them notify the dialog. If that were taken for an edit, a
// value the controls cannot show would be overwritten, so the block is compared as a whole with
// what was stored.
TEST_P(OpeningTest, ShowsTheStoredSettingsAndLeavesThemAsTheyWere) {
    const Opening& o = GetParam();
    open(o.settings);
    EXPECT_EQ(block_.settings, o.settings);
    EXPECT_EQ(selection(1013), o.backItem);
    EXPECT_EQ(selection(1014), o.foreItem);
    EXPECT_EQ(text(1013), o.backText);
    EXPECT_EQ(text(1014), o.foreText);
    EXPECT_EQ(arm(), o.arm);
    EXPECT_EQ(text(1022), o.field);
    // A group value of 0 equals none of the ids, so all three buttons are then expected to be
    // clear.
    for (ULONG id = 1031; id <= 1033; ++id)
        EXPECT_EQ(checked(id), id == o.hRadio) << id;
    for (ULONG id = 1041; id <= 1043; ++id)
        EXPECT_EQ(checked(id), id == o.vRadio) << id;
    for (ULONG id = 1051; id <= 1053; ++id)
        EXPECT_EQ(checked(id), id == o.typeRadio) << id;
    // Box 1061 + n shows bit n: 0x15 has bits 0, 2 and 4, so 1061, 1063 and 1065 are checked.
    // Higher bits have no box and are seen only in the comparison of the whole block.
    for (ULONG n = 0; n < 6; ++n)
        EXPECT_EQ(checked(1061 + n), (segtest::field(o.settings.appearance) >> n) & 1u)
            << "box " << 1061 + n;
}

// The expected rows follow the table's order: colour 4 is GREEN in row 5, colour 14 is BROWN in
// row 14. A scale from 1 to 100 puts the arm one lower, 37 at 36; any other puts it at 0. The
// field prints the scale as unsigned, so -5 appears as 4294967296 - 5 = 4294967291.
const Opening kOpenings[] = {
    {"defaults of a new window",
     {1, 15, -1, 100, 1, 1, 0x3F},
     15,
     1,
     "PALEGRAY",
     "BLACK",
     99,
     "100",
     1031,
     1041,
     1051},
    {"first and last colours, middle places",
     {2, -2, 15, 37, 2, 3, 0x15},
     0,
     15,
     "WHITE",
     "PALEGRAY",
     36,
     "37",
     1032,
     1043,
     1052},
    {"colours outside the table, bits above the six",
     {1, 0, 7, 1, 3, 2, 0xC0 | 0x2A},
     -1,
     -1,
     "",
     "",
     0,
     "1",
     1033,
     1042,
     1051},
    {"the disabled timer type is shown all the same",
     {3, 4, 14, 50, 1, 1, 0},
     5,
     14,
     "GREEN",
     "BROWN",
     49,
     "50",
     1031,
     1041,
     1053},
    {"alignments outside 1..3 check nothing",
     {7, 1, 2, 80, 0, 4, 0x3F},
     2,
     3,
     "BLUE",
     "RED",
     79,
     "80",
     0,
     0,
     0},
    // A stored scale outside 1..100 is shown in the field as stored; the
    // slider cannot show it and keeps its arm at home, and nothing is corrected.
    {"scale 0", {1, 15, -1, 0, 1, 1, 0x3F}, 15, 1, "PALEGRAY", "BLACK", 0, "0", 1031, 1041, 1051},
    {"scale 101",
     {1, 15, -1, 101, 1, 1, 0x3F},
     15,
     1,
     "PALEGRAY",
     "BLACK",
     0,
     "101",
     1031,
     1041,
     1051},
    {"scale 250", {2, 1, 2, 250, 2, 3, 0x08}, 2, 3, "BLUE", "RED", 0, "250", 1032, 1043, 1052},
    {"scale -5",
     {1, 15, -1, -5, 1, 1, 0x3F},
     15,
     1,
     "PALEGRAY",
     "BLACK",
     0,
     "4294967291",
     1031,
     1041,
     1051},
};

INSTANTIATE_TEST_SUITE_P(Settings, OpeningTest, ::testing::ValuesIn(kOpenings),
                         testnames::caseName);

} // namespace
