// Each control writing its value into the block, as the user changes it.
#include "settings_fixture.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace {

using segtest::kDefaults;
using segtest::SettingsFixture;

// ---- colours ------------------------------------------------------------------------------

struct ColorChoice {
    ULONG list;
    SHORT item;
    // Both colours are given for each case, so a choice that lands in the wrong one is noticed:
    // from the defaults, the untouched colour stays 15 for the background or -1 for the
    // foreground.
    LONG expectedBack, expectedFore;
};

void PrintTo(const ColorChoice& c, std::ostream* os) {
    *os << "list " << c.list << " item " << c.item;
}

class ColorChoiceTest : public SettingsFixture,
                        public ::testing::WithParamInterface<ColorChoice> {};

// Selecting a row is enough to store its colour; no confirming command follows.
TEST_P(ColorChoiceTest, StoresTheRowsValue) {
    const ColorChoice& c = GetParam();
    open();
    WinSendMsg(item(c.list), LM_SELECTITEM, MPFROMSHORT(c.item), MPFROMLONG(TRUE));
    EXPECT_EQ(segtest::field(block_.settings.backColor), c.expectedBack);
    EXPECT_EQ(segtest::field(block_.settings.foreColor), c.expectedFore);
}

const ColorChoice kColorChoices[] = {
    {1013, 0, -2, -1},  // WHITE, the first item
    {1013, 15, 15, -1}, // PALEGRAY, the last
    {1014, 0, 15, -2},  {1014, 15, 15, 15},
    {1013, 7, 6, -1}, // YELLOW: the row after it is DARKGRAY, 8 (7 is not offered)
    {1014, 8, 15, 8},
};

INSTANTIATE_TEST_SUITE_P(Items, ColorChoiceTest, ::testing::ValuesIn(kColorChoices),
                         testnames::caseName);

// Every row of the colour table, as either list stores it: the PM colour
// index of the colour it names (CLR_BACKGROUND 0 and CLR_NEUTRAL 7 are not
// offered).
TEST_F(SettingsFixture, EverySixteenRowsStoresItsColourIndex) {
    // Rows 2 to 7 hold their row number less one, and rows 8 to 15 hold the row number itself,
    // because index 7 is left out between them: row 7 stores 6 and row 8 stores 8.
    const LONG kValues[16] = {-2, -1, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    // Both colours start at 0, which no row stands for, so even the first selection has to change
    // the block.
    open({1, 0, 0, 100, 1, 1, 0x3F});
    for (SHORT row = 0; row < 16; ++row) {
        WinSendMsg(item(1013), LM_SELECTITEM, MPFROMSHORT(row), MPFROMLONG(TRUE));
        // The second list runs backwards. Since row and 15 - row are never equal, swapped colours
        // would show on every pass.
        WinSendMsg(item(1014), LM_SELECTITEM, MPFROMSHORT(15 - row), MPFROMLONG(TRUE));
        EXPECT_EQ(segtest::field(block_.settings.backColor), kValues[row]) << "row " << row;
        EXPECT_EQ(segtest::field(block_.settings.foreColor), kValues[15 - row])
            << "row " << 15 - row;
    }
}

// 0 and 7 have no row, so both lists open with nothing selected, and that must not be written back
// as a colour. Picking row 3 then stores 2 and touches the foreground only.
TEST_F(SettingsFixture, AColourOutsideTheTableStaysUntilOneIsPicked) {
    open({1, 0, 7, 100, 1, 1, 0x3F});
    EXPECT_EQ(selection(1013), -1);
    EXPECT_EQ(selection(1014), -1);
    // Another control's change leaves both colours alone.
    WinSendMsg(item(1032), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    EXPECT_EQ(segtest::field(block_.settings.backColor), 0);
    EXPECT_EQ(segtest::field(block_.settings.foreColor), 7);
    WinSendMsg(item(1014), LM_SELECTITEM, MPFROMSHORT(3), MPFROMLONG(TRUE));
    EXPECT_EQ(segtest::field(block_.settings.backColor), 0);
    EXPECT_EQ(segtest::field(block_.settings.foreColor), 2);
}

// ---- the scale field ----------------------------------------------------------------------

struct Typed {
    const char* text;
    LONG scale; // what the block then holds (from 100)
    // The arm position counts from 0, so it is the scale less one: 7 per cent puts it at 6.
    LONG arm;
};

void PrintTo(const Typed& c, std::ostream* os) {
    *os << testnames::quoted(c.text);
}

class ScaleFieldTest : public SettingsFixture, public ::testing::WithParamInterface<Typed> {};

// A number from 1 to 100 is stored at once and moves the arm. Anything else leaves the scale at
// 100 and the arm at 99. In neither case is the text rewritten, since that would disturb someone
// still typing.
TEST_P(ScaleFieldTest, AcceptsOneToHundredAndKeepsTheTextAsTyped) {
    const Typed& t = GetParam();
    open();
    typeScale(t.text);
    EXPECT_EQ(segtest::field(block_.settings.scalePercent), t.scale);
    EXPECT_EQ(arm(), t.arm);
    EXPECT_EQ(text(1022), t.text);
}

// Eight characters are read, so "00000001" gives 1 and puts the arm at 0, while "000000001" gives
// 0, which is out of range and changes nothing.
const Typed kTyped[] = {
    {" 7", 7, 6},     {"+7", 7, 6},           {"007", 7, 6},      {"7%", 7, 6},
    {"1", 1, 0},      {"50abc", 50, 49},      {"100", 100, 99},   {"0", 100, 99},
    {"101", 100, 99}, {"abc", 100, 99},       {"-5", 100, 99},    {"+", 100, 99},
    {"", 100, 99},    {"000000001", 100, 99}, {"00000001", 1, 0}, {"-0", 100, 99},
};

INSTANTIATE_TEST_SUITE_P(Texts, ScaleFieldTest, ::testing::ValuesIn(kTyped),
                         testnames::spelledField(&Typed::text));

// The block follows every change of the text, so the half-typed number takes effect before the
// whole one.
TEST_F(SettingsFixture, TypingFiftyKeyByKeySetsFiveThenFifty) {
    open();
    typeScale("5");
    EXPECT_EQ(segtest::field(block_.settings.scalePercent), 5);
    EXPECT_EQ(arm(), 4);
    typeScale("50");
    EXPECT_EQ(segtest::field(block_.settings.scalePercent), 50);
    EXPECT_EQ(arm(), 49);
}

// The text reads as 50 but arm position 50 means 51, so the field is rewritten and the letters go
// with it.
TEST_F(SettingsFixture, AnArmMoveRewritesATextThatReadsOtherwise) {
    open();
    typeScale("50abc");
    EXPECT_EQ(segtest::field(block_.settings.scalePercent), 50);
    WinSendMsg(item(1021), SLM_SETSLIDERINFO,
               MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPFROMLONG(50));
    EXPECT_EQ(segtest::field(block_.settings.scalePercent), 51);
    EXPECT_EQ(text(1022), "51");
}

// The arm is set to 49, where it already stands. "50%" reads as 49 + 1, so the field keeps the
// percent sign; only a text with another value is replaced.
TEST_F(SettingsFixture, AnArmMoveKeepsATextThatAlreadyReadsAsItsNumber) {
    open();
    typeScale("0");
    typeScale("050");
    EXPECT_EQ(arm(), 49);
    typeScale("50%");
    WinSendMsg(item(1021), SLM_SETSLIDERINFO,
               MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPFROMLONG(49));
    EXPECT_EQ(text(1022), "50%");
    EXPECT_EQ(segtest::field(block_.settings.scalePercent), 50);
}

// "abc" reads as 0 and stays in the field while the block keeps 100. Arm position 9 stands for 10,
// which differs from 0, so the number takes the text's place.
TEST_F(SettingsFixture, ARejectedTextIsReplacedAtTheNextArmMove) {
    open();
    typeScale("abc");
    WinSendMsg(item(1021), SLM_SETSLIDERINFO,
               MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPFROMLONG(9));
    EXPECT_EQ(text(1022), "10");
    EXPECT_EQ(segtest::field(block_.settings.scalePercent), 10);
}

// ---- radio groups and check boxes ---------------------------------------------------------

struct Click {
    ULONG button;
    ClockSettings expected; // from the defaults, with bits above 0x20 set
};

void PrintTo(const Click& c, std::ostream* os) {
    *os << "button " << c.button;
}

class ClickTest : public SettingsFixture, public ::testing::WithParamInterface<Click> {};

// The lowest bit above the six check boxes and the highest of the word. Neither belongs to a
// control, so both must come through a click unchanged.
constexpr ULONG kHigh = 0x40 | 0x80000000u;

// The whole structure is compared, so a click that also altered another setting would fail here.
TEST_P(ClickTest, WritesOneSettingAndKeepsTheRest) {
    const Click& c = GetParam();
    ClockSettings start = kDefaults;
    start.appearance |= kHigh;
    open(start);
    WinSendMsg(item(c.button), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    EXPECT_EQ(block_.settings, c.expected);
}

// A radio button stores its place in its group, counted from 1: 1043 is the third of 1041 to 1043
// and gives 3. A check box flips bit id - 1061: 1063 has bit 2, so 0x3F becomes 0x3B.
const Click kClicks[] = {
    {1032, {1, 15, -1, 100, 2, 1, 0x3F | kHigh}}, // horizontal Center
    {1033, {1, 15, -1, 100, 3, 1, 0x3F | kHigh}},
    {1043, {1, 15, -1, 100, 1, 3, 0x3F | kHigh}}, // vertical Top
    {1042, {1, 15, -1, 100, 1, 2, 0x3F | kHigh}},
    {1052, {2, 15, -1, 100, 1, 1, 0x3F | kHigh}}, // Uptime
    {1061, {1, 15, -1, 100, 1, 1, 0x3E | kHigh}}, // Day off
    {1063, {1, 15, -1, 100, 1, 1, 0x3B | kHigh}}, // Year off
    {1066, {1, 15, -1, 100, 1, 1, 0x1F | kHigh}}, // Second off
};

INSTANTIATE_TEST_SUITE_P(Buttons, ClickTest, ::testing::ValuesIn(kClicks), testnames::caseName);

// Box 1064 stands for bit 3. From an empty mask the first click sets 0x08 and the second clears it
// again.
TEST_F(SettingsFixture, ACheckBoxClickedTwiceSetsItsBitAgain) {
    open({1, 15, -1, 100, 1, 1, 0x00});
    WinSendMsg(item(1064), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    EXPECT_EQ(segtest::field(block_.settings.appearance), 0x08u);
    WinSendMsg(item(1064), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    EXPECT_EQ(segtest::field(block_.settings.appearance), 0x00u);
}

// Type 3 can be stored, but its button stays disabled after another type is chosen, so a click
// cannot bring it back.
TEST_F(SettingsFixture, ClockAndUptimeCanBeChosenFromTimer) {
    open({3, 15, -1, 100, 1, 1, 0x3F});
    WinSendMsg(item(1051), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    EXPECT_EQ(segtest::field(block_.settings.displayType), 1);
    EXPECT_FALSE(WinIsWindowEnabled(item(1053)));
}

} // namespace
