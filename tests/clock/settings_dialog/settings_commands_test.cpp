// Commands: Close is the only way out; every command answers 0.
#include "clock_fixture.h"
#include "module_under_test.h"
#include "settings_dialog.h"
#include "settings_fixture.h"
#include "support/case_names.h"
#include "support/run_later.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

namespace {

using segtest::SettingsFixture;

struct Cmd {
    USHORT id;
    // Whether the dialog is hidden once the command has been handled.
    bool ends;
};

void PrintTo(const Cmd& c, std::ostream* os) {
    *os << "command " << c.id;
}

class CommandTest : public SettingsFixture, public ::testing::WithParamInterface<Cmd> {};

// The command is sent, not posted, so its answer can be compared and its effect is complete on
// return. No command, Close included, may alter the settings or ask the clock to repaint.
TEST_P(CommandTest, AnswersZeroAndOnlyCloseEndsTheDialog) {
    const Cmd& c = GetParam();
    open();
    // Shown first, because a dialog that was never visible would look dismissed after any command.
    WinShowWindow(dlg_, TRUE);
    const ClockSettings before = block_.settings;
    EXPECT_EQ(WinSendMsg(dlg_, WM_COMMAND, MPFROMSHORT(c.id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0)),
              MRFROMLONG(0));
    // Dismissing hides the dialog; the default processing would dismiss on any command.
    EXPECT_EQ(WinIsWindowVisible(dlg_), c.ends ? FALSE : TRUE);
    EXPECT_EQ(block_.settings, before);
    EXPECT_EQ(drainRedraws(), 0);
}

// 1 and 2 are DID_OK and DID_CANCEL, which a dialog usually ends on; here they do nothing. 1002
// and 1004 are the neighbours of Close, 0 and 0xFFFF the ends of the id range.
const Cmd kCmds[] = {{1, false}, {2, false},    {1002, false},  {1003, true},
                     {0, false}, {1004, false}, {0xFFFF, false}};

INSTANTIATE_TEST_SUITE_P(Ids, CommandTest, ::testing::ValuesIn(kCmds), testnames::caseName);

// The dialog run modally, as the clock window runs it: the ways a person
// tries to leave it, and the one that works.
class ModalDialogTest : public SettingsFixture {
  protected:
    ULONG run(std::function<void(HWND)> whileOpen) {
        pmtest::Watchdog watchdog("settings dialog");
        // Queued before WinDlgBox, which returns only when the dialog is dismissed; the work then
        // runs inside its message loop.
        pmtest::runLater([this, whileOpen] {
            const HWND dlg = segtest::findSettingsDialog();
            ASSERT_NE(dlg, NULLHANDLE);
            whileOpen(dlg);
        });
        return WinDlgBox(HWND_DESKTOP, clock_, SettingsDlgProc, segtest::clockModule(), 1000,
                         &block_);
    }
};

// Each attempt is posted and judged in a later step, so the loop can handle it first; hence the
// nesting. The steps take dlg by value because the lambda it is a parameter of has returned by
// then. openAfter may be held by reference, since run() does not return before the dialog ends.
TEST_F(ModalDialogTest, EscapeSystemCloseAndOkLeaveItOpenCloseEndsIt) {
    block_.settings = segtest::kDefaults;
    std::vector<BOOL> openAfter;
    const ULONG result = run([&](HWND dlg) {
        WinPostMsg(dlg, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 0), MPFROM2SHORT(0, VK_ESC));
        pmtest::runLater([&, dlg] {
            openAfter.push_back(WinIsWindowVisible(dlg));
            WinPostMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, 0));
            pmtest::runLater([&, dlg] {
                openAfter.push_back(WinIsWindowVisible(dlg));
                WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_OTHER, 0));
                pmtest::runLater([&, dlg] {
                    openAfter.push_back(WinIsWindowVisible(dlg));
                    // Sent, so the edit is in the block before the posted Close is handled.
                    WinSendMsg(WinWindowFromID(dlg, 1032), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
                    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(1003),
                               MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
                });
            });
        });
    });
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(openAfter, (std::vector<BOOL>{TRUE, TRUE, TRUE}));
    EXPECT_EQ(segtest::field(block_.settings.hAlign), 2); // the edit stays after Close
    // WinDlgBox destroys the dialog on its way out, whereas one from WinLoadDlg is only hidden by
    // Close.
    EXPECT_EQ(segtest::findSettingsDialog(), NULLHANDLE);
}

} // namespace
