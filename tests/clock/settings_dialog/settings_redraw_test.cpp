// One UM_REDRAW posted to the clock for every WM_CONTROL, and one for Restore.
#include "clock_contract/host_commands.h"
#include "pm/pmx_messages.h"
#include "settings_dialog.h"
#include "settings_fixture.h"
#include "support/case_names.h"
#include "support/message_log.h"
#include "support/recording_proc.h"

#include <gtest/gtest.h>

namespace {

using pmtest::ExpectedMsg;
using segtest::SettingsFixture;

struct Notification {
    USHORT id, code;
};

void PrintTo(const Notification& c, std::ostream* os) {
    *os << "item " << c.id << " code " << c.code;
}

class RedrawTest : public SettingsFixture, public ::testing::WithParamInterface<Notification> {};

// The WM_CONTROL is made by hand and no control is touched, so the log, narrowed to the clock
// window, shows only what the dialog does in answer to it.
TEST_P(RedrawTest, EveryNotificationPostsExactlyOne) {
    const Notification& n = GetParam();
    open();
    const ClockSettings before = block_.settings;
    pmtest::log().onlyWindows({clock_});
    WinSendMsg(dlg_, WM_CONTROL, MPFROM2SHORT(n.id, n.code), MPFROMHWND(item(n.id)));
    // Posted, not sent: nothing reaches the clock until the queue is read.
    EXPECT_TRUE(pmtest::log().matches({}));
    pmx::drainQueue(hab_);
    EXPECT_TRUE(pmtest::log().matches({{clock_, UM_REDRAW, pmtest::posted, MPVOID, MPVOID}}));
    // These controls still show the settings, so nothing changes.
    EXPECT_EQ(block_.settings, before);
}

// Real changes stand beside mere focus moves, a push button and the pair {4711, 99}, because the
// redraw must depend on neither the id nor the code.
const Notification kNotifications[] = {
    {1013, CBN_EFCHANGE},    {1014, CBN_LBSELECT}, {1014, CBN_SHOWLIST}, {1021, SLN_CHANGE},
    {1021, SLN_SLIDERTRACK}, {1021, SLN_SETFOCUS}, {1022, EN_CHANGE},    {1022, EN_SETFOCUS},
    {1022, EN_KILLFOCUS},    {1031, BN_CLICKED},   {1061, BN_CLICKED},   {1066, BN_DBLCLICKED},
    {1001, BN_CLICKED},      {4711, 99},
};

INSTANTIATE_TEST_SUITE_P(Notifications, RedrawTest, ::testing::ValuesIn(kNotifications),
                         testnames::caseName);

// Counting the WM_CONTROL messages that the dialog itself receives.
class CountingTest : public SettingsFixture {
  protected:
    // Recording starts only once the dialog is open, and the log is then emptied, so notifications
    // sent while the controls were first filled are not counted.
    void SetUp() override {
        SettingsFixture::SetUp();
        open();
        pmtest::recordWindow(dlg_);
        pmtest::log().clear();
    }
    // The log also holds messages of other recorded windows, hence the test on the window handle
    // as well as on the message.
    int controls() const {
        int n = 0;
        for (const auto& e : pmtest::log().entries())
            if (e.hwnd == dlg_ && e.msg == WM_CONTROL) ++n;
        return n;
    }
};

TEST_F(CountingTest, AUserChangeChainsNotificationsAndEachOneRedraws) {
    typeScale("33"); // the field moves the arm, which notifies in turn
    WinSendMsg(item(1062), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    const int notified = controls();
    EXPECT_GE(notified, 2);
    // Equality with the number of WM_CONTROLs, whatever it is, ties each redraw to one
    // notification without fixing how long the chain is.
    EXPECT_EQ(drainRedraws(), notified);
}

TEST_F(CountingTest, RestorePostsOneOfItsOwnBeforeTheControlsAreSet) {
    typeScale("12");
    // Draining takes away the redraws of the typing, and clearing the log takes away its
    // WM_CONTROLs. Doing only one of the two would leave the counts below out of step.
    drainRedraws();
    pmtest::log().clear();
    WinSendMsg(dlg_, WM_COMMAND, MPFROMSHORT(1001), MPVOID);
    const int notified = controls();
    // Setting the controls back makes them notify, and each such WM_CONTROL brings its redraw; the
    // one on top is Restore's own.
    EXPECT_EQ(drainRedraws(), notified + 1);
}

TEST_F(CountingTest, OtherCommandsPostNone) {
    // 1001 and 1003 are left out: the first is Restore, which posts, and the second closes the
    // dialog.
    for (USHORT id : {1, 2, 1002, 1004})
        WinSendMsg(dlg_, WM_COMMAND, MPFROMSHORT(id), MPVOID);
    EXPECT_EQ(drainRedraws(), 0);
}

} // namespace
