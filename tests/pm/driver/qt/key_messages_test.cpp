// Qt keys as WM_CHAR parameters.
#include "driver/qt/key_messages.h"
#include "pm/pmwin.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using pm::qt::CharMessage;

namespace {

// A Qt key with its modifiers, and the three values expected in WM_CHAR: flags go to the low half
// of mp1, ch and vk to the low and high half of mp2.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    USHORT flags;
    USHORT ch;
    USHORT vk;
};

using testnames::PrintTo; // a case prints as its own words

// In these rows KC_CHAR goes with a ch other than 0 and KC_VIRTUALKEY with a vk other than 0: AltR
// has a character alone, Down a virtual key alone. Enter's keypad modifier leaves no flag of its
// own.
const KeyCase kDialogKeys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier, KC_VIRTUALKEY | KC_CHAR | KC_SCANCODE, '\t', VK_TAB},
    {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, KC_VIRTUALKEY | KC_SHIFT | KC_SCANCODE, 0,
     VK_BACKTAB},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, KC_VIRTUALKEY | KC_CHAR | KC_SCANCODE, 0x1b, VK_ESC},
    {"Return", Qt::Key_Return, Qt::NoModifier, KC_VIRTUALKEY | KC_CHAR | KC_SCANCODE, '\r',
     VK_NEWLINE},
    {"Enter", Qt::Key_Enter, Qt::KeypadModifier, KC_VIRTUALKEY | KC_CHAR | KC_SCANCODE, '\r',
     VK_ENTER},
    {"Down", Qt::Key_Down, Qt::NoModifier, KC_VIRTUALKEY | KC_SCANCODE, 0, VK_DOWN},
    {"AltR", Qt::Key_R, Qt::AltModifier, KC_CHAR | KC_ALT | KC_SCANCODE, 'r', 0},
    {"AltF4", Qt::Key_F4, Qt::AltModifier, KC_VIRTUALKEY | KC_ALT | KC_SCANCODE, 0, VK_F4},
    // A window's pop-up menu: Shift+F10, and the menu key as the same.
    {"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, KC_VIRTUALKEY | KC_SHIFT | KC_SCANCODE, 0, VK_F10},
    {"Menu", Qt::Key_Menu, Qt::NoModifier, KC_VIRTUALKEY | KC_SHIFT | KC_SCANCODE, 0, VK_MENU},
};

class DialogKey : public ::testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(DialogKey, TranslatesToExactParameters) {
    const KeyCase& c = GetParam();
    CharMessage m;
    // An assertion, so that a refused key ends the test before m is compared.
    ASSERT_TRUE(pm::qt::dialogKeyMessage(c.key, c.mods, 0x2a, &m));
    // The high half of mp1 holds 1 in its low byte and the scan code in its high byte: 1 | (0x2a
    // << 8) = 0x2a01.
    EXPECT_EQ(m.mp1(), MPFROM2SHORT(c.flags, 1 | (0x2a << 8)));
    EXPECT_EQ(m.mp2(), MPFROM2SHORT(c.ch, c.vk));
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKey, ::testing::ValuesIn(kDialogKeys), testnames::caseName);

// The modifiers decide as much as the key: R with Alt, Tab without Ctrl and F4 with Alt are
// accepted in the table above, while their counterparts here are refused.
TEST(KeyMessages, PlainLettersAndCtrlKeysAreNotDialogKeys) {
    CharMessage m;
    EXPECT_FALSE(pm::qt::dialogKeyMessage(Qt::Key_A, Qt::NoModifier, 0, &m));
    EXPECT_FALSE(pm::qt::dialogKeyMessage(Qt::Key_Tab, Qt::ControlModifier, 0, &m));
    EXPECT_FALSE(pm::qt::dialogKeyMessage(Qt::Key_F5, Qt::NoModifier, 0, &m));
}

TEST(KeyMessages, TextKeyCarriesItsCharacterAndShiftState) {
    CharMessage m;
    ASSERT_TRUE(pm::qt::textKeyMessage(QStringLiteral("Q"), Qt::ShiftModifier, 0, &m));
    // Here the scan code is 0: KC_SCANCODE is absent and the high half is just 1.
    EXPECT_EQ(m.mp1(), MPFROM2SHORT(KC_CHAR | KC_SHIFT, 1));
    EXPECT_EQ(m.mp2(), MPFROM2SHORT('Q', 0));
    // Text typed with Ctrl held is refused, and so is a key that brings no text.
    EXPECT_FALSE(pm::qt::textKeyMessage(QStringLiteral("q"), Qt::ControlModifier, 0, &m));
    EXPECT_FALSE(pm::qt::textKeyMessage(QString(), Qt::NoModifier, 0, &m));
}
