// The dialog keyboard interface on a modeless dialog: Tab order, arrows in a
// group, mnemonics.
#include "dialog_fixture.h"

#include "dialog_builder.h"
#include "pm/pmx_messages.h"
#include "support/case_names.h"

using namespace pmtest;

namespace {

// Each test gets a fresh modeless dialog of the shared template, owned by the base fixture's
// owner_, so focus left by one key walk cannot leak into the next.
class DialogKeys : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        bytes_ = pmres::buildDialogTemplate(testDialogSpec());
        dlg_ = WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, bytes_.data(), nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use dlg_
        // without checking it.
        ASSERT_NE(dlg_, NULLHANDLE);
        // Messages posted during creation are delivered now, so that they do not mix with those a
        // test's own keys cause.
        pmx::drainQueue(hab_);
    }
    // The dialog goes first, while its owner and the session still exist; the base TearDown ends
    // both.
    void TearDown() override {
        WinDestroyWindow(dlg_);
        DialogTest::TearDown();
    }
    // A member, so the template's bytes stay allocated for as long as the dialog is in use.
    std::vector<BYTE> bytes_;
    HWND dlg_ = NULLHANDLE;
};

struct Step {
    int key;
    Qt::KeyboardModifiers mods;
    USHORT focusAfter;
};

// Steps build on each other: a step starts from the focus the one before it left, and start
// applies to the first alone.
struct Walk {
    const char* name;
    USHORT start;
    std::vector<Step> steps;
};

using testnames::PrintTo; // a case prints as its own words

// Both Tab walks also cross an end of the list: forward from 16 to 11, backward from 11 to 16. In
// "Mnemonics" the last key has no Alt, yet B still moves the focus from 16 to 12.
const Walk kWalks[] = {
    // Delta is disabled and Gamma has no tab stop.
    {"TabForward",
     11,
     {{Qt::Key_Tab, {}, 12}, {Qt::Key_Tab, {}, 15}, {Qt::Key_Tab, {}, 16}, {Qt::Key_Tab, {}, 11}}},
    {"TabBackward",
     11,
     {{Qt::Key_Backtab, Qt::ShiftModifier, 16}, {Qt::Key_Backtab, Qt::ShiftModifier, 15}}},
    // Arrows stay in the first group (11..14) and skip the disabled item.
    {"ArrowsInGroup",
     11,
     {{Qt::Key_Down, {}, 12},
      {Qt::Key_Down, {}, 13},
      {Qt::Key_Down, {}, 11},
      {Qt::Key_Up, {}, 13}}},
    {"ArrowsSecondGroup", 15, {{Qt::Key_Right, {}, 16}, {Qt::Key_Right, {}, 15}}},
    {"Mnemonics",
     11,
     {{Qt::Key_G, Qt::AltModifier, 13}, {Qt::Key_F, Qt::AltModifier, 16}, {Qt::Key_B, {}, 12}}},
    {"MnemonicOfDisabledItemDoesNothing", 11, {{Qt::Key_D, Qt::AltModifier, 11}}},
};

class DialogWalk : public DialogKeys, public ::testing::WithParamInterface<Walk> {};

} // namespace

TEST_F(DialogKeys, InitialFocusIsTheFirstTabStopAndItemsKeepTemplateOrder) {
    EXPECT_EQ(focusId(), 11);
    std::vector<ULONG> ids;
    // Z-order from the top down gives the template order, so the first item lies above the later
    // ones.
    for (HWND h = WinQueryWindow(dlg_, QW_TOP); h; h = WinQueryWindow(h, QW_NEXT))
        ids.push_back(WinQueryWindowUShort(h, QWS_ID));
    // The frame's own parts come first, then the items in template order.
    const std::vector<ULONG> expected{FID_TITLEBAR, FID_SYSMENU, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(ids.size(), expected.size());
    std::vector<ULONG> items(ids.end() - 6, ids.end());
    EXPECT_EQ(items, (std::vector<ULONG>{11, 12, 13, 14, 15, 16}));
}

TEST_P(DialogWalk, FocusFollowsTheKeys) {
    const Walk& w = GetParam();
    WinSetFocus(HWND_DESKTOP, item(dlg_, w.start));
    for (const Step& s : w.steps) {
        press(s.key, s.mods);
        EXPECT_EQ(focusId(), s.focusAfter) << "after key " << s.key;
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, DialogWalk, ::testing::ValuesIn(kWalks), testnames::caseName);

TEST_F(DialogKeys, TabIsSentToTheFocusItemThenHandledByTheDialog) {
    // Item 12 is logged too, although nothing is expected there: it gains the focus but must not
    // see the Tab itself. WM_SETFOCUS is ignored because that change of focus would add entries.
    log().onlyWindows({dlg_, item(dlg_, 11), item(dlg_, 12)});
    log().ignore(WM_SETFOCUS);
    log().clear();
    press(Qt::Key_Tab);
    // The key flags in mp1 are taken from the first entry, so the test does not fix their value
    // but requires that the dialog gets the same ones as the item.
    const LoggedMsg first = log().entries().at(0);
    EXPECT_TRUE(
        log().matches({{item(dlg_, 11), WM_CHAR, sent, first.mp1, MPFROM2SHORT('\t', VK_TAB)},
                       {dlg_, WM_CHAR, sent, first.mp1, MPFROM2SHORT('\t', VK_TAB)}}));
}
