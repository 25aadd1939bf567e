// Buttons: what a click sends (user and BM_CLICK), check states, and the
// position of the checked radio button in its dialog group.
#include "control_fixture.h"
#include "support/qt_printers.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace ctltest {
namespace {

// Has no WS_GROUP, so a radio button made with it joins the group opened before it.
constexpr ULONG kRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr ULONG kGroupBox = WS_GROUP | SS_GROUPBOX;

// The form in which a control's notification carries the handle of its sender, as the expected
// notes need it.
LONG hwndValue(HWND h) {
    return static_cast<LONG>(h);
}

class ButtonTest : public ControlsTest {};

// The last argument of command is the pointer flag: TRUE for a real mouse click, FALSE when the
// click came from BM_CLICK.
TEST_F(ButtonTest, UserClickOnPushButtonSendsCommandFromThePointer) {
    HWND b = create(WC_BUTTON, "~Restore", WS_TABSTOP | BS_PUSHBUTTON, 1001);
    ASSERT_NE(b, NULLHANDLE);
    QTest::mouseClick(widget<QPushButton>(b), Qt::LeftButton);
    EXPECT_EQ(notes(), (std::vector<Note>{command(1001, CMDSRC_PUSHBUTTON, TRUE)}));
}

TEST_F(ButtonTest, BmClickOnPushButtonSendsCommandNotFromThePointer) {
    HWND b = create(WC_BUTTON, "~Close", BS_PUSHBUTTON, 1003);
    WinSendMsg(b, BM_CLICK, MPFROMSHORT(TRUE), nullptr);
    EXPECT_EQ(notes(), (std::vector<Note>{command(1003, CMDSRC_PUSHBUTTON, FALSE)}));
}

// Disabling shuts out the user, not the program: the mouse click sends nothing, while BM_CLICK
// still sends the command.
TEST_F(ButtonTest, DisabledPushButtonIgnoresTheMouseButActsOnBmClick) {
    HWND b = create(WC_BUTTON, "~Help", WS_DISABLED | BS_PUSHBUTTON, 1002);
    QPushButton* w = widget<QPushButton>(b);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_EQ(notes(), std::vector<Note>{});
    WinSendMsg(b, BM_CLICK, MPFROMSHORT(TRUE), nullptr);
    EXPECT_EQ(notes(), (std::vector<Note>{command(1002, CMDSRC_PUSHBUTTON, FALSE)}));
}

// The widget must follow the PM window's enabled state both ways, as it is the widget that
// receives the mouse.
TEST_F(ButtonTest, EnableWindowReachesTheWidget) {
    HWND b = create(WC_BUTTON, "x", BS_PUSHBUTTON, 5);
    WinEnableWindow(b, FALSE);
    QTest::mouseClick(widget<QPushButton>(b), Qt::LeftButton);
    EXPECT_EQ(notes(), std::vector<Note>{});
    WinEnableWindow(b, TRUE);
    QTest::mouseClick(widget<QPushButton>(b), Qt::LeftButton);
    EXPECT_EQ(notes(), (std::vector<Note>{command(5, CMDSRC_PUSHBUTTON, TRUE)}));
}

TEST_F(ButtonTest, MnemonicTextAndDefaultStyle) {
    HWND b = create(WC_BUTTON, "~Restore & more", BS_PUSHBUTTON | BS_DEFAULT, 7);
    QPushButton* w = widget<QPushButton>(b);
    // The tilde becomes Qt's &, and the literal & is doubled so that Qt doesn't take it for a
    // second mnemonic.
    EXPECT_EQ(w->text(), QString("&Restore && more"));
    EXPECT_TRUE(w->isDefault());
    EXPECT_TRUE(w->shortcut().isEmpty()); // Alt+R is the dialog's, not Qt's
    WinSendMsg(b, BM_SETDEFAULT, MPFROMSHORT(FALSE), nullptr);
    EXPECT_FALSE(w->isDefault());
    // Clearing the default has to reach both the widget and the BS_DEFAULT bit of the window
    // style.
    EXPECT_EQ(WinQueryWindowULong(b, QWL_STYLE) & BS_DEFAULT, 0u);
    WinSetWindowText(b, "~Other");
    EXPECT_EQ(w->text(), QString("&Other"));
    // The mnemonic follows the new text: O matches, while t is in the text but not marked.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(b, WM_MATCHMNEMONIC, MPFROMCHAR('O'), nullptr)), TRUE);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(b, WM_MATCHMNEMONIC, MPFROMCHAR('t'), nullptr)), FALSE);
}

// Two groups side by side, each a group box and three radio buttons, then a
// check box that starts a third group.
class RadioGroupTest : public ButtonTest {
  protected:
    // Creation order matters: a radio button belongs to the last WS_GROUP window made before it.
    // The check box has WS_GROUP too, which ends the second group after 1043.
    void SetUp() override {
        ButtonTest::SetUp();
        create(WC_STATIC, "Horizontal", kGroupBox, 1030);
        for (USHORT v = 1; v <= 3; ++v)
            create(WC_BUTTON, "h", kRadio, static_cast<ULONG>(1030 + v));
        create(WC_STATIC, "Vertical", kGroupBox, 1040);
        for (USHORT v = 1; v <= 3; ++v)
            create(WC_BUTTON, "v", kRadio, static_cast<ULONG>(1040 + v));
        create(WC_BUTTON, "Day", WS_GROUP | BS_AUTOCHECKBOX, 1061);
        // Reading the notes also empties them, so a test sees only what it caused itself.
        notes();
    }
    HWND item(ULONG id) { return WinWindowFromID(owner_, id); }
    // The answer is about the whole group, whichever member is asked. The cast brings back -1 from
    // the unsigned result.
    LONG checkIndex(ULONG id) {
        return static_cast<LONG>(LONGFROMMR(WinSendMsg(item(id), BM_QUERYCHECKINDEX, 0, 0)));
    }
    LONG check(ULONG id) {
        return static_cast<LONG>(LONGFROMMR(WinSendMsg(item(id), BM_QUERYCHECK, 0, 0)));
    }
};

TEST_F(RadioGroupTest, NothingCheckedReportsMinusOne) {
    for (ULONG id : {1031u, 1032u, 1033u, 1041u, 1042u, 1043u})
        EXPECT_EQ(checkIndex(id), -1) << id;
}

TEST_F(RadioGroupTest, BmClickChecksOneOfItsGroupAndLeavesTheOtherGroupAlone) {
    struct Step {
        ULONG click;
        LONG horizontal; // BM_QUERYCHECKINDEX of the first group afterwards
        LONG vertical;
    };
    // The group box is position 0, so 1031 to 1033 report 1 to 3. The first click leaves the
    // vertical group at -1, and the last step repeats 1033 to show that a checked button stays
    // checked and still notifies.
    const Step steps[] = {
        {1032, 2, -1}, {1043, 2, 3}, {1031, 1, 3}, {1041, 1, 1}, {1033, 3, 1}, {1033, 3, 1},
    };
    for (const Step& s : steps) {
        WinSendMsg(item(s.click), BM_CLICK, MPFROMSHORT(TRUE), nullptr);
        EXPECT_EQ(notes(), (std::vector<Note>{control(static_cast<USHORT>(s.click), BN_CLICKED,
                                                      hwndValue(item(s.click)))}))
            << "click " << s.click;
        // Each member is asked, checked or not, and all must agree.
        for (ULONG id : {1031u, 1032u, 1033u})
            EXPECT_EQ(checkIndex(id), s.horizontal) << "after " << s.click << " asking " << id;
        for (ULONG id : {1041u, 1042u, 1043u})
            EXPECT_EQ(checkIndex(id), s.vertical) << "after " << s.click << " asking " << id;
        // Counting the checks shows what the index can't: a second checked button in a group. The
        // sum is 1 until the vertical group has its first click, then 2.
        int checked = 0;
        for (ULONG id : {1031u, 1032u, 1033u, 1041u, 1042u, 1043u})
            checked += check(id);
        EXPECT_EQ(checked, s.vertical < 0 ? 1 : 2) << "after " << s.click;
    }
}

TEST_F(RadioGroupTest, UserClickChecksTheRadioAndUnchecksItsGroup) {
    WinSendMsg(item(1041), BM_CLICK, MPFROMSHORT(TRUE), nullptr);
    WinSendMsg(item(1031), BM_CLICK, MPFROMSHORT(TRUE), nullptr);
    // Drops the notes of the two preparing clicks, so that the next comparison holds the mouse
    // click alone.
    notes();
    QTest::mouseClick(widget<QRadioButton>(item(1033)), Qt::LeftButton);
    EXPECT_EQ(notes(), (std::vector<Note>{control(1033, BN_CLICKED, hwndValue(item(1033)))}));
    EXPECT_EQ(check(1031), 0);
    EXPECT_EQ(check(1033), 1);
    // Asked through the unchecked 1032, the group reports 3, for 1033; the vertical group still
    // has its 1.
    EXPECT_EQ(checkIndex(1032), 3);
    EXPECT_EQ(checkIndex(1042), 1);
    // Clicking the checked one keeps it checked and notifies again.
    QTest::mouseClick(widget<QRadioButton>(item(1033)), Qt::LeftButton);
    EXPECT_EQ(notes(), (std::vector<Note>{control(1033, BN_CLICKED, hwndValue(item(1033)))}));
    EXPECT_EQ(check(1033), 1);
}

TEST_F(RadioGroupTest, SetCheckReturnsThePreviousStateAndNotifiesNothing) {
    EXPECT_EQ(LONGFROMMR(WinSendMsg(item(1032), BM_SETCHECK, MPFROMSHORT(1), 0)), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(item(1031), BM_SETCHECK, MPFROMSHORT(1), 0)), 0u);
    // BM_SETCHECK of an automatic radio button leaves the others as they are.
    EXPECT_EQ(check(1032), 1);
    EXPECT_EQ(checkIndex(1033), 1); // the first checked one counts
    // The result is the state before the call: 1032 was checked, so unchecking it returns 1.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(item(1032), BM_SETCHECK, MPFROMSHORT(0), 0)), 1u);
    EXPECT_EQ(notes(), std::vector<Note>{});
}

TEST_F(RadioGroupTest, DisabledRadioIgnoresTheMouseButBmClickChecksIt) {
    WinSendMsg(item(1041), BM_CLICK, MPFROMSHORT(TRUE), nullptr);
    WinEnableWindow(item(1043), FALSE);
    notes();
    QTest::mouseClick(widget<QRadioButton>(item(1043)), Qt::LeftButton);
    EXPECT_EQ(notes(), std::vector<Note>{});
    EXPECT_EQ(checkIndex(1041), 1);
    WinSendMsg(item(1043), BM_CLICK, MPFROMSHORT(TRUE), nullptr);
    EXPECT_EQ(notes(), (std::vector<Note>{control(1043, BN_CLICKED, hwndValue(item(1043)))}));
    // The click by message moved the check from 1041 to 1043, so the index goes from 1 to 3
    // although 1043 is disabled.
    EXPECT_EQ(checkIndex(1041), 3);
    EXPECT_EQ(check(1041), 0);
}

// a and b come before any WS_GROUP and form a group of their own; c opens the next. Clicking b
// clears a but not c. With no group box in front, positions start at the radio buttons: b reports
// 1 and c reports 0.
TEST_F(ButtonTest, RadiosAheadOfAnyGroupStyleFormOneGroup) {
    HWND a = create(WC_BUTTON, "a", kRadio, 1);
    HWND b = create(WC_BUTTON, "b", kRadio, 2);
    HWND c = create(WC_BUTTON, "c", WS_GROUP | kRadio, 3);
    WinSendMsg(c, BM_CLICK, 0, 0);
    WinSendMsg(a, BM_CLICK, 0, 0);
    WinSendMsg(b, BM_CLICK, 0, 0);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(a, BM_QUERYCHECK, 0, 0)), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(c, BM_QUERYCHECK, 0, 0)), 1u);
    EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(a, BM_QUERYCHECKINDEX, 0, 0))), 1);
    EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(c, BM_QUERYCHECKINDEX, 0, 0))), 0);
}

// An automatic check box goes 0, 1, 0, 1 through mouse, BM_CLICK and space bar. A plain
// BS_CHECKBOX stays at 0 throughout, as it only notifies and leaves the check to its owner.
TEST_F(ButtonTest, CheckBoxesToggleOnClickAndKeyboard) {
    struct Case {
        ULONG style;
        bool toggles;
    };
    const Case cases[] = {{BS_AUTOCHECKBOX, true}, {BS_CHECKBOX, false}};
    USHORT id = 60;
    for (const Case& c : cases) {
        HWND h = create(WC_BUTTON, "Day", WS_TABSTOP | c.style, ++id);
        auto* box = widget<QCheckBox>(h);
        ASSERT_NE(box, nullptr);
        const Note clicked = control(id, BN_CLICKED, hwndValue(h));
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(notes(), std::vector<Note>{clicked});
        EXPECT_EQ(LONGFROMMR(WinSendMsg(h, BM_QUERYCHECK, 0, 0)), c.toggles ? 1u : 0u);
        WinSendMsg(h, BM_CLICK, 0, 0);
        EXPECT_EQ(notes(), std::vector<Note>{clicked});
        EXPECT_EQ(LONGFROMMR(WinSendMsg(h, BM_QUERYCHECK, 0, 0)), 0u);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_EQ(notes(), std::vector<Note>{clicked});
        EXPECT_EQ(LONGFROMMR(WinSendMsg(h, BM_QUERYCHECK, 0, 0)), c.toggles ? 1u : 0u);
        // Returns the state left by the space bar, so the two styles differ here, yet both end up
        // checked and neither notifies.
        EXPECT_EQ(LONGFROMMR(WinSendMsg(h, BM_SETCHECK, MPFROMSHORT(1), 0)), c.toggles ? 1u : 0u);
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(notes(), std::vector<Note>{});
    }
}

// A cursor key means moving between controls, which is the owner's business. The button must send
// WM_CHAR on with both parameters unchanged; the virtual key is in the high word of mp2.
TEST_F(ButtonTest, NavigationKeysGoToTheOwner) {
    HWND h = create(WC_BUTTON, "a", kRadio, 9);
    MPARAM mp1 = MPFROM2SHORT(KC_VIRTUALKEY, 0);
    MPARAM mp2 = MPFROM2SHORT(0, VK_DOWN);
    WinSendMsg(h, WM_CHAR, mp1, mp2);
    EXPECT_TRUE(pmtest::log().matches({{owner_, WM_CHAR, pmtest::sent, mp1, mp2}}));
}

} // namespace
} // namespace ctltest
