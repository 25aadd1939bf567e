// The settings dialog opened by a clock window: who owns it, that only one is
// open at a time, and that the block is never touched once it is freed.
#include "clock_fixture.h"
#include "script.h"

#include "clock_contract/host_commands.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_image.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "support/case_names.h"
#include "support/image_printers.h"
#include "support/watchdog.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using segtest::ClockFixture;

int settingsDialogs() {
    int n = 0;
    for (HWND h = WinQueryWindow(HWND_DESKTOP, QW_TOP); h != NULLHANDLE;
         h = WinQueryWindow(h, QW_NEXT))
        if (WinQueryWindowUShort(h, QWS_ID) == 1000 && WinIsWindowVisible(h) &&
            WinQueryWindowTextLength(h) > 0) // the menus share the id, without a title
            ++n;
    return n;
}

class ClockDialogTest : public ClockFixture {
  protected:
    // Pictures taken before and after the dialog come from one moment: the
    // wall clock's next second would show in the second one.
    void SetUp() override {
        pmx::setClockSource(std::make_shared<pmx::FixedClock>(pmx::Instant{1715092897, 0}, 0));
        ClockFixture::SetUp();
    }
    void TearDown() override {
        ClockFixture::TearDown();
        pmx::setClockSource(nullptr);
    }
    // Sends `mp1` as a WM_COMMAND to the clock while the script runs inside
    // whatever loop that opens.
    void sendCommand(std::uintptr_t mp1, HWND owner) {
        pmtest::Watchdog watchdog("settings dialog of a clock window");
        script_.start();
        WinSendMsg(clock_, WM_COMMAND, reinterpret_cast<MPARAM>(mp1), MPFROMHWND(owner));
        pmx::drainQueue(hab_);
        EXPECT_TRUE(script_.finished());
    }
    void closeDialog() {
        script_.add("close", [this] {
            WinPostMsg(dialog_, WM_COMMAND, MPFROMSHORT(1003), MPVOID);
            return true;
        });
    }
    void findDialog() {
        script_.add("the dialog is open", [this] {
            dialog_ = segtest::findSettingsDialog();
            return dialog_ != NULLHANDLE;
        });
    }
    segtest::Script script_;
    HWND dialog_ = NULLHANDLE;
};

struct Opening {
    const char* what;
    std::uintptr_t mp1;
    bool otherOwner;
};

using testnames::PrintTo; // a case prints as its own words

class OpeningTest : public ClockDialogTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpeningTest, TheDialogEditsThisBlockAndIsOwnedByTheSecondParameter) {
    const Opening& o = GetParam();
    const HWND owner = o.otherOwner ? parent_ : clock_;
    findDialog();
    script_.add("it edits the block", [&] {
        EXPECT_EQ(WinQueryWindow(dialog_, QW_OWNER), owner);
        WinSendMsg(WinWindowFromID(dialog_, 1043), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
        EXPECT_EQ(segtest::field(block_->settings.vAlign), 3);
        return true;
    });
    closeDialog();
    sendCommand(o.mp1, owner);
    EXPECT_EQ(segtest::field(block_->settings.vAlign), 3);
    EXPECT_EQ(settingsDialogs(), 0);
}

const Opening kOpenings[] = {
    {"plain id", 100, false},
    {"high bits set", 0x12340064u, false},
    {"owned by another window", 100, true},
};

INSTANTIATE_TEST_SUITE_P(Commands, OpeningTest, ::testing::ValuesIn(kOpenings),
                         testnames::caseName);

TEST_F(ClockDialogTest, ASecondRequestWhileOpenOpensNoSecondDialog) {
    ClockData* otherBlock = segtest::newBlock();
    const HWND other = createClock(otherBlock);
    ASSERT_NE(other, NULLHANDLE);
    findDialog();
    script_.add("ask again, from this window and from another", [&] {
        WinPostMsg(clock_, WM_COMMAND, MPFROMSHORT(100), MPFROMHWND(clock_));
        WinPostMsg(other, WM_COMMAND, MPFROMSHORT(100), MPFROMHWND(other));
        WinPostMsg(clock_, WM_COMMAND, MPFROMSHORT(1002), MPVOID);
        return true;
    });
    script_.add("let the requests through", [] { return true; });
    script_.add("still one dialog, still on the first block", [&] {
        EXPECT_EQ(settingsDialogs(), 1);
        WinSendMsg(WinWindowFromID(dialog_, 1032), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
        EXPECT_EQ(segtest::field(block_->settings.hAlign), 2);
        EXPECT_EQ(segtest::field(otherBlock->settings.hAlign), 1);
        return true;
    });
    closeDialog();
    sendCommand(100, clock_);
    EXPECT_EQ(settingsDialogs(), 0);
    WinDestroyWindow(other);
}

TEST_F(ClockDialogTest, AfterCloseTheDialogOpensAgain) {
    findDialog();
    closeDialog();
    sendCommand(100, clock_);
    script_ = segtest::Script();
    findDialog();
    closeDialog();
    sendCommand(100, clock_);
    EXPECT_NE(dialog_, NULLHANDLE);
}

// The window manager's close (Alt+F4) is the dialog's Cancel, which this
// dialog does not act on: it stays open and on screen, and asking for it again
// from any clock brings that one dialog to the front.
TEST_F(ClockDialogTest, TheWindowManagersCloseLeavesItOpenAndAskingAgainBringsItForward) {
    ClockData* otherBlock = segtest::newBlock();
    const HWND other = createClock(otherBlock);
    ASSERT_NE(other, NULLHANDLE);
    findDialog();
    script_.add("the window manager closes it", [&] {
        EXPECT_FALSE(pmx::windowWidget(dialog_)->close());
        return true;
    });
    script_.add("let the close through", [] { return true; });
    script_.add("still open and shown; another window in front", [&] {
        EXPECT_EQ(settingsDialogs(), 1);
        EXPECT_TRUE(pmx::windowWidget(dialog_)->isVisible());
        WinSetWindowPos(parent_, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_ACTIVATE);
        EXPECT_NE(WinQueryWindow(HWND_DESKTOP, QW_TOP), dialog_);
        WinPostMsg(other, WM_COMMAND, MPFROMSHORT(100), MPFROMHWND(other));
        return true;
    });
    script_.add("let the request through", [] { return true; });
    script_.add("the same dialog in front, active", [&] {
        EXPECT_EQ(settingsDialogs(), 1);
        EXPECT_EQ(segtest::findSettingsDialog(), dialog_);
        EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), dialog_);
        EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), dialog_);
        return true;
    });
    closeDialog();
    sendCommand(100, clock_);
    EXPECT_EQ(settingsDialogs(), 0);
    WinDestroyWindow(other);
}

// A stored scale outside 1..100 (written by hand into a settings file, say):
// opening and closing the dialog leaves the word and the clock as they were.
class StoredScaleTest : public ClockDialogTest, public ::testing::WithParamInterface<LONG> {};

TEST_P(StoredScaleTest, OpeningAndClosingCorrectNothing) {
    block_->settings.scalePercent = GetParam(); // after WM_CREATE, which makes 0 into 100
    WinSendMsg(clock_, UM_REDRAW2, MPVOID, MPVOID);
    const QImage before = pmx::windowImage(clock_);
    const ClockSettings stored = block_->settings;
    findDialog();
    script_.add("open: the word and the clock unchanged", [&] {
        EXPECT_EQ(segtest::field(block_->settings.scalePercent), GetParam());
        EXPECT_EQ(std::memcmp(&block_->settings, &stored, sizeof stored), 0);
        EXPECT_EQ(pmx::windowImage(clock_), before);
        return true;
    });
    closeDialog();
    sendCommand(100, clock_);
    EXPECT_EQ(segtest::field(block_->settings.scalePercent), GetParam());
    EXPECT_EQ(std::memcmp(&block_->settings, &stored, sizeof stored), 0);
    WinSendMsg(clock_, UM_REDRAW2, MPVOID, MPVOID);
    EXPECT_EQ(pmx::windowImage(clock_), before);
}

INSTANTIATE_TEST_SUITE_P(Scales, StoredScaleTest, ::testing::Values(0, 101, 250, -5),
                         [](const auto& info) {
                             return info.param < 0 ? "minus" + std::to_string(-info.param)
                                                   : std::to_string(info.param);
                         });

struct Destruction {
    const char* what;
    bool ownedByClock;
};

class DestroyWhileOpenTest : public ClockDialogTest,
                             public ::testing::WithParamInterface<Destruction> {};

TEST_P(DestroyWhileOpenTest, TheDialogLetsGoBeforeTheBlockIsFreed) {
    const HWND owner = GetParam().ownedByClock ? clock_ : parent_;
    const auto before = pmx::handleCounts();
    findDialog();
    script_.add("destroy the clock window", [&] {
        const HWND box = WinWindowFromID(dialog_, 1061);
        EXPECT_TRUE(WinDestroyWindow(clock_));
        EXPECT_EQ(pmx::handleCounts().memoryObjects, before.memoryObjects - 1);
        // Whatever still reaches the dialog must not write into the freed block.
        if (WinIsWindow(hab_, box)) WinSendMsg(box, BM_CLICK, MPFROMLONG(TRUE), MPVOID);
        if (WinIsWindow(hab_, dialog_)) WinSendMsg(dialog_, WM_COMMAND, MPFROMSHORT(1001), MPVOID);
        return true;
    });
    sendCommand(100, owner);
    EXPECT_EQ(settingsDialogs(), 0);
    EXPECT_FALSE(WinIsWindow(hab_, dialog_));
    // Nothing was posted to the dead window that could reach a freed block.
    EXPECT_FALSE(WinIsWindow(hab_, clock_));
    clock_ = NULLHANDLE;
}

const Destruction kDestructions[] = {
    {"dialog owned by the clock window", true},
    {"dialog owned by another window", false},
};

INSTANTIATE_TEST_SUITE_P(Owners, DestroyWhileOpenTest, ::testing::ValuesIn(kDestructions),
                         testnames::caseName);

} // namespace
