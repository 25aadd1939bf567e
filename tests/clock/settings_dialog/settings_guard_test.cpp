// A settings dialog touches its block only between its WM_INITDLG and its end.
#include "module_under_test.h"
#include "settings_dialog.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>

namespace {

using segtest::SettingsFixture;

TEST_F(SettingsFixture, NotificationsBeforeInitDlgTouchNoBlock) {
    // A dialog procedure sees control messages before its WM_INITDLG when a
    // control notifies during creation: nothing may follow from them.
    block_.settings = segtest::kDefaults;
    const HWND notYetInitialised = clock_;
    const MRESULT r =
        SettingsDlgProc(notYetInitialised, WM_CONTROL, MPFROM2SHORT(1061, BN_CLICKED), MPVOID);
    (void)r;
    EXPECT_EQ(block_.settings, segtest::kDefaults);
    EXPECT_EQ(drainRedraws(), 0);
    EXPECT_EQ(SettingsDlgProc(notYetInitialised, WM_COMMAND, MPFROMSHORT(1001), MPVOID),
              MRFROMLONG(0));
    EXPECT_EQ(block_.settings, segtest::kDefaults);
}

TEST_F(SettingsFixture, ADialogWithoutABlockEditsNothingAndStillCloses) {
    dlg_ = WinLoadDlg(HWND_DESKTOP, clock_, SettingsDlgProc, segtest::clockModule(), 1000, nullptr);
    ASSERT_NE(dlg_, NULLHANDLE);
    WinShowWindow(dlg_, TRUE);
    WinSendMsg(item(1032), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    WinSendMsg(dlg_, WM_COMMAND, MPFROMSHORT(1001), MPVOID);
    EXPECT_EQ(drainRedraws(), 0);
    WinSendMsg(dlg_, WM_COMMAND, MPFROMSHORT(1003), MPVOID);
    EXPECT_FALSE(WinIsWindowVisible(dlg_));
}

TEST_F(SettingsFixture, AfterCloseTheDialogLetsGoOfTheBlock) {
    open();
    WinSendMsg(dlg_, WM_COMMAND, MPFROMSHORT(1003), MPVOID);
    const ClockSettings kept = block_.settings;
    // The dialog window lives on until it is destroyed; its controls still notify.
    WinSendMsg(item(1033), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    WinSendMsg(dlg_, WM_COMMAND, MPFROMSHORT(1001), MPVOID);
    EXPECT_EQ(block_.settings, kept);
    EXPECT_EQ(drainRedraws(), 0);
}

TEST_F(SettingsFixture, ALaterDialogTakesTheRecordAndTheEarlierOneGoesQuiet) {
    open();
    const HWND first = dlg_;
    ClockData other{};
    other.settings = {2, 1, 2, 20, 2, 2, 0x01};
    other.hwndClock = clock_;
    const HWND second =
        WinLoadDlg(HWND_DESKTOP, clock_, SettingsDlgProc, segtest::clockModule(), 1000, &other);
    ASSERT_NE(second, NULLHANDLE);
    drainRedraws();
    // The earlier dialog's edits must not land in the later window's block.
    WinSendMsg(WinWindowFromID(first, 1033), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    EXPECT_EQ(segtest::field(other.settings.hAlign), 2);
    EXPECT_EQ(segtest::field(block_.settings.hAlign), 1);
    WinSendMsg(WinWindowFromID(second, 1033), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    EXPECT_EQ(segtest::field(other.settings.hAlign), 3);
    WinDestroyWindow(second);
}

} // namespace
