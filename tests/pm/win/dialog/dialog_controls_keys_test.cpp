// The keyboard in a dialog of real controls: a closed drop-down list keeps Up
// and Down for its own selection while the dialog keeps Tab and the other
// arrows; Enter is the command of the push button that has the focus, else of
// the default push button, else DID_OK; the control with the focus shows it.
#include "dialog_fixture.h"

#include "dialog_builder.h"
#include "pm/pmx_messages.h"
#include "support/case_names.h"
#include "support/focus_pictures.h"

#include <QImage>

using namespace pmtest;

namespace {

// The ids are distinct from each other and from the frame's own id 2, and 0 stays free to mean "no
// default button" in the Enter cases.
constexpr USHORT kApply = 21, kOther = 22, kLabel = 23, kFirstList = 24, kSecondList = 25,
                 kCheck = 26;

// Builds an item at the shared left edge and width, so callers choose just the vertical place and
// height. WS_VISIBLE is added here; the style argument carries the rest.
pmres::DialogItemSpec control(USHORT id, ULONG cls, const char* text, ULONG style, SHORT y,
                              SHORT cy = 12) {
    pmres::DialogItemSpec s;
    s.classId = cls;
    s.text = text;
    s.style = WS_VISIBLE | style;
    s.x = 8;
    s.y = y;
    s.cx = 60;
    s.cy = cy;
    s.id = id;
    return s;
}

// Two push buttons; a label and two lists in one group; a check box.
std::vector<BYTE> controlsDialog() {
    pmres::DialogSpec spec;
    spec.frame.classId = WC_FRAME_ID;
    spec.frame.text = "Keys";
    spec.frame.style = WS_VISIBLE | FS_DLGBORDER;
    spec.frame.x = 10;
    spec.frame.y = 20;
    spec.frame.cx = 100;
    spec.frame.cy = 130;
    spec.frame.id = 2;
    spec.frame.ctlData = pmres::frameCtlData(FCF_TITLEBAR | FCF_SYSMENU);
    auto& items = spec.frame.children;
    // The order of the pushes matters: Tab and the arrows follow the order of the items in the
    // template, not their coordinates.
    items.push_back(control(kApply, WC_BUTTON_ID, "~Apply", WS_TABSTOP | BS_PUSHBUTTON, 110));
    items.push_back(control(kOther, WC_BUTTON_ID, "~Other", WS_TABSTOP | BS_PUSHBUTTON, 95));
    // WS_GROUP opens a group that runs until the next item with WS_GROUP, the check box. The two
    // lists lie between, so Left and Right move from one to the other without reaching a button.
    items.push_back(control(kLabel, WC_STATIC_ID, "~Lists", WS_GROUP | SS_TEXT, 82, 8));
    // A list's rectangle holds its opened list below the closed box.
    items.push_back(control(kFirstList, WC_COMBOBOX_ID, "", WS_TABSTOP | CBS_DROPDOWNLIST, 20, 60));
    // Coordinates grow upwards, so the lists' top edges are at 20 + 60 = 80 and 5 + 60 = 65. The
    // rectangles overlap, but the closed boxes at their tops start 15 units apart.
    items.push_back(control(kSecondList, WC_COMBOBOX_ID, "", WS_TABSTOP | CBS_DROPDOWNLIST, 5, 60));
    items.push_back(
        control(kCheck, WC_BUTTON_ID, "~Check", WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 2));
    return pmres::buildDialogTemplate(spec);
}

class ControlsDialog : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        bytes_ = controlsDialog();
        dlg_ = WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, bytes_.data(), nullptr);
        ASSERT_NE(dlg_, NULLHANDLE);
        // Both lists get the same items in this order: WHITE is 0, BLACK 1, BLUE 2 and RED 3. The
        // tests' expected indexes depend on it.
        for (USHORT id : {kFirstList, kSecondList})
            for (const char* name : {"WHITE", "BLACK", "BLUE", "RED"})
                WinSendMsg(item(dlg_, id), LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(name));
        // Starts the first list at BLACK, with room to step both ways; the second keeps no
        // selection, which the tests for an empty list rely on.
        WinSendMsg(item(dlg_, kFirstList), LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
        // Handles what creation and filling left in the queue before the log is cleared, so that a
        // test's first notes() holds nothing from set-up.
        pmx::drainQueue(hab_);
        log().onlyWindows({dlg_});
        log().ignore(WM_SETFOCUS);
        log().clear();
    }
    void TearDown() override {
        // The dialog goes first, while the session and owner that the base fixture manages still
        // exist.
        WinDestroyWindow(dlg_);
        DialogTest::TearDown();
    }
    LONG selection(USHORT id) const {
        // SHORT1FROMMR yields an unsigned 16-bit value, so "no selection" arrives as 65535; the
        // cast turns it back into -1, which is LIT_NONE.
        return static_cast<SHORT>(SHORT1FROMMR(
            WinSendMsg(item(dlg_, id), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
    }
    std::string shown(USHORT id) const {
        char text[16] = {};
        WinQueryWindowText(item(dlg_, id), sizeof text, text);
        return text;
    }
    // The WM_CONTROL and WM_COMMAND the dialog received since the last call.
    std::vector<ExpectedMsg> notes() {
        std::vector<ExpectedMsg> out;
        for (const LoggedMsg& m : log().entries())
            if (m.msg == WM_CONTROL || m.msg == WM_COMMAND)
                out.push_back({m.hwnd, m.msg, m.flags, m.mp1, m.mp2});
        // Emptying the log makes each call start where the last one ended, so a test can check one
        // key at a time.
        log().clear();
        return out;
    }
    ExpectedMsg listNote(USHORT id, USHORT code) const {
        // The list reports by a sent message: its id and the code are packed in mp1, its window
        // handle is in mp2.
        return {dlg_, WM_CONTROL, sent, MPFROM2SHORT(id, code), MPFROMHWND(item(dlg_, id))};
    }
    std::vector<BYTE> bytes_;
    HWND dlg_ = NULLHANDLE;
};

// Order and the sent or posted flag count as well as the contents. The size test comes first and
// keeps the index valid for both vectors.
bool sameNotes(const std::vector<ExpectedMsg>& got, const std::vector<ExpectedMsg>& want) {
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i].hwnd != want[i].hwnd || got[i].msg != want[i].msg ||
            got[i].flags != want[i].flags || got[i].mp1 != want[i].mp1 || got[i].mp2 != want[i].mp2)
            return false;
    return true;
}

TEST_F(ControlsDialog, UpAndDownStepTheClosedListAndTheFocusStays) {
    WinSetFocus(HWND_DESKTOP, item(dlg_, kFirstList));
    log().clear();
    // One step of the selection gives this pair, in this order.
    const std::vector<ExpectedMsg> stepped{listNote(kFirstList, CBN_LBSELECT),
                                           listNote(kFirstList, CBN_EFCHANGE)};
    press(Qt::Key_Down);
    EXPECT_EQ(focusId(), kFirstList);
    EXPECT_EQ(selection(kFirstList), 2);
    EXPECT_EQ(shown(kFirstList), "BLUE");
    EXPECT_TRUE(sameNotes(notes(), stepped));
    press(Qt::Key_Down);
    EXPECT_EQ(selection(kFirstList), 3);
    EXPECT_TRUE(sameNotes(notes(), stepped));
    press(Qt::Key_Down);
    EXPECT_EQ(selection(kFirstList), 3) << "the last item stays";
    EXPECT_TRUE(notes().empty()) << "nothing changed, nothing notified";
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(selection(kFirstList), 0);
    EXPECT_EQ(shown(kFirstList), "WHITE");
    // Three steps from 3 down to 0, with two notifications each.
    EXPECT_EQ(notes().size(), 6u);
    press(Qt::Key_Up);
    EXPECT_EQ(selection(kFirstList), 0) << "the first item stays";
    EXPECT_TRUE(notes().empty());
    EXPECT_EQ(focusId(), kFirstList);
    EXPECT_EQ(selection(kSecondList), LIT_NONE) << "the other list untouched";
}

TEST_F(ControlsDialog, DownOnAListShowingNothingTakesTheFirstItem) {
    WinSetFocus(HWND_DESKTOP, item(dlg_, kSecondList));
    log().clear();
    press(Qt::Key_Down);
    EXPECT_EQ(selection(kSecondList), 0);
    EXPECT_EQ(shown(kSecondList), "WHITE");
    EXPECT_TRUE(sameNotes(
        notes(), {listNote(kSecondList, CBN_LBSELECT), listNote(kSecondList, CBN_EFCHANGE)}));
}

TEST_F(ControlsDialog, TheDialogKeepsTabAndTheSidewaysArrows) {
    WinSetFocus(HWND_DESKTOP, item(dlg_, kFirstList));
    press(Qt::Key_Right);
    EXPECT_EQ(focusId(), kSecondList) << "Right moves within the group";
    press(Qt::Key_Left);
    EXPECT_EQ(focusId(), kFirstList);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusId(), kSecondList);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusId(), kCheck);
    // Back from the check box to the second list, then to the first: each list is a tab stop of
    // its own, though they share a group.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusId(), kFirstList);
    EXPECT_EQ(selection(kFirstList), 1) << "no arrow or Tab changed the selection";
    // The log was not cleared after WinSetFocus, so this also covers the focus changes themselves.
    EXPECT_TRUE(notes().empty());
}

TEST_F(ControlsDialog, AltDownStillOpensTheList) {
    WinSetFocus(HWND_DESKTOP, item(dlg_, kFirstList));
    // Not a dialog key: Qt delivers it to the list's own widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(item(dlg_, kFirstList), CBM_ISLISTSHOWING, MPVOID, MPVOID)),
              TRUE);
    // Closes the list again; opening and closing it must leave BLACK selected.
    WinSendMsg(item(dlg_, kFirstList), CBM_SHOWLIST, MPFROMSHORT(FALSE), MPVOID);
    EXPECT_EQ(selection(kFirstList), 1);
}

// One Enter press: where the focus is, which button is the default, and the id and source expected
// in WM_COMMAND.
struct EnterCase {
    const char* name;
    USHORT focus;
    USHORT defaultButton; // 0: none
    USHORT command;
    USHORT source;
};

using testnames::PrintTo; // a case prints as its own words

// The source shows whether a button answered. With the focus on the first list and kOther as
// default, the command is 22 from CMDSRC_PUSHBUTTON; without a default it is DID_OK from
// CMDSRC_OTHER.
const EnterCase kEnterCases[] = {
    {"FocusedButtonWithoutDefault", kApply, 0, kApply, CMDSRC_PUSHBUTTON},
    {"OtherFocusedButton", kOther, 0, kOther, CMDSRC_PUSHBUTTON},
    {"FocusedButtonBeatsTheDefault", kApply, kOther, kApply, CMDSRC_PUSHBUTTON},
    {"ListWithDefault", kFirstList, kOther, kOther, CMDSRC_PUSHBUTTON},
    {"CheckBoxWithDefault", kCheck, kApply, kApply, CMDSRC_PUSHBUTTON},
    {"ListWithoutDefault", kFirstList, 0, DID_OK, CMDSRC_OTHER},
    {"CheckBoxWithoutDefault", kCheck, 0, DID_OK, CMDSRC_OTHER},
};

class EnterKey : public ControlsDialog, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, PostsTheCommandOfTheButtonItStandsFor) {
    const EnterCase& c = GetParam();
    // No button in the template has a default style, so a case that needs a default sets it here.
    if (c.defaultButton)
        WinSendMsg(item(dlg_, c.defaultButton), BM_SETDEFAULT, MPFROMSHORT(TRUE), MPVOID);
    WinSetFocus(HWND_DESKTOP, item(dlg_, c.focus));
    log().clear();
    press(Qt::Key_Return);
    EXPECT_TRUE(sameNotes(notes(), {{dlg_, WM_COMMAND, posted, MPFROMSHORT(c.command),
                                     MPFROM2SHORT(c.source, FALSE)}}))
        << log().trace();
    // Enter acts for the default button without moving the focus to it.
    EXPECT_EQ(focusId(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterKey, ::testing::ValuesIn(kEnterCases), testnames::caseName);

// A plain letter is a mnemonic where the control has no use for letters (a
// button, a check box); a list keeps its letters to find an item.
TEST_F(ControlsDialog, PlainLettersAreMnemonicsOnButtonsButAListsOwn) {
    WinSetFocus(HWND_DESKTOP, item(dlg_, kCheck));
    log().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O);
    pmx::drainQueue(hab_);
    EXPECT_EQ(focusId(), kOther);
    // The mnemonic moves the focus and presses the button, whose command is sent; the one from
    // Enter is posted.
    EXPECT_TRUE(sameNotes(notes(), {{dlg_, WM_COMMAND, sent, MPFROMSHORT(kOther),
                                     MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE)}}))
        << log().trace();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
    pmx::drainQueue(hab_);
    EXPECT_EQ(focusId(), kCheck);
    // The box starts unchecked, so one press of its mnemonic leaves it at 1.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(item(dlg_, kCheck), BM_QUERYCHECK, MPVOID, MPVOID)), 1);
    WinSetFocus(HWND_DESKTOP, item(dlg_, kFirstList));
    log().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
    pmx::drainQueue(hab_);
    EXPECT_EQ(focusId(), kFirstList);
    EXPECT_EQ(shown(kFirstList), "RED");
    // The jump from BLACK to RED passes over BLUE but notifies once, like a single step.
    EXPECT_TRUE(sameNotes(
        notes(), {listNote(kFirstList, CBN_LBSELECT), listNote(kFirstList, CBN_EFCHANGE)}));
}

TEST_F(ControlsDialog, EveryControlShowsTheFocus) {
    for (USHORT id : {kApply, kOther, kFirstList, kSecondList, kCheck}) {
        const HWND control = item(dlg_, id);
        // The first picture needs the focus on some other control: the check box, or Apply when
        // the check box itself is examined.
        WinSetFocus(HWND_DESKTOP, item(dlg_, id == kCheck ? kApply : kCheck));
        pmx::drainQueue(hab_);
        const QImage without = pmx::grabWindow(dlg_);
        WinSetFocus(HWND_DESKTOP, control);
        pmx::drainQueue(hab_);
        const QImage with = pmx::grabWindow(dlg_);
        // Compares just the control's own rectangle, because the picture also changes where the
        // other control lost the focus.
        EXPECT_FALSE(pmtest::samePixels(with, without, pmtest::shownRect(control)))
            << "control " << id << " looks the same with the focus";
    }
}

} // namespace
