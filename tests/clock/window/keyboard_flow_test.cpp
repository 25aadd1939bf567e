// The clock's settings dialog under the keyboard alone, opened by a clock
// window of the real module: Tab to a colour list, Up and Down choose colours
// that the clock shows at once, Enter and Escape on a list leave the dialog
// open, Space or Enter on Restore restores, Enter on Close closes.
#include "clock_fixture.h"
#include "script.h"

#include "clock_contract/host_commands.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_image.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "support/image_printers.h"
#include "support/watchdog.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

const DATETIME kAt = {21, 47, 35, 0, 17, 5, 2024, 0, 5};

bool operator==(const ClockSettings& a, const ClockSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class KeyboardFlow : public segtest::ClockFixture {
  protected:
    void SetUp() override {
        pmx::setClockSource(std::make_shared<pmx::FixedClock>(kAt, 1000));
        segtest::ClockFixture::SetUp();
        WinSendMsg(clock_, UM_REDRAW2, MPVOID, MPVOID);
        opening_ = block_->settings;
    }
    void TearDown() override {
        segtest::ClockFixture::TearDown();
        pmx::setClockSource(nullptr);
    }

    // A key pressed as a person presses it: to the control's own widget, which
    // has Qt's focus once the dialog's window is the active one.
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = pmx::windowWidget(WinQueryFocus(HWND_DESKTOP));
        ASSERT_NE(w, nullptr) << "nothing has the focus";
        while (w->focusProxy())
            w = w->focusProxy();
        QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
    }
    static USHORT focusId() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID); }

    // What a clock of the same size paints with these settings.
    QImage reference(const ClockSettings& settings) {
        ClockData* block = segtest::newBlock();
        block->settings = settings;
        const HWND other = createClock(block);
        WinSendMsg(other, UM_REDRAW2, MPVOID, MPVOID);
        QImage image = pmx::windowImage(other);
        WinDestroyWindow(other);
        return image;
    }

    void addOpen() {
        script_.add("the dialog is open with the focus on Restore", [this] {
            dialog_ = segtest::findSettingsDialog();
            if (dialog_ == NULLHANDLE) return false;
            EXPECT_EQ(focusId(), 1001);
            return true;
        });
    }
    // Keys, then (once what they posted has been dispatched) a check.
    void addKeys(const char* name, std::vector<int> keys, std::function<void()> check) {
        script_.add(name, [keys] {
            for (int k : keys)
                press(k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            return true;
        });
        script_.add(std::string(name) + ": checked", [check] {
            check();
            return true;
        });
    }
    void expectShown(const char* step, LONG back, LONG fore) {
        EXPECT_EQ(segtest::field(block_->settings.backColor), back) << step;
        EXPECT_EQ(segtest::field(block_->settings.foreColor), fore) << step;
        EXPECT_EQ(pmx::windowImage(clock_), reference(block_->settings)) << step;
    }
    void run() {
        pmtest::Watchdog watchdog("the settings dialog under the keyboard", 20000);
        script_.start();
        WinSendMsg(clock_, WM_COMMAND, MPFROMSHORT(100), MPFROMHWND(clock_));
        pmx::drainQueue(hab_);
        EXPECT_TRUE(script_.finished());
        EXPECT_EQ(segtest::findSettingsDialog(), NULLHANDLE);
    }

    segtest::Script script_;
    HWND dialog_ = NULLHANDLE;
    ClockSettings opening_{};
};

TEST_F(KeyboardFlow, ColoursByArrowsRestoreBySpaceCloseByEnter) {
    addOpen();
    // Help is disabled: two tabs reach the Background list, which shows PALEGRAY.
    addKeys("Tab Tab Up", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Up}, [this] {
        EXPECT_EQ(focusId(), 1013);
        expectShown("Up on Background", 14, -1); // BROWN
    });
    addKeys("Down", {Qt::Key_Down}, [this] { expectShown("Down on Background", 15, -1); });
    addKeys("Tab Down", {Qt::Key_Tab, Qt::Key_Down}, [this] {
        EXPECT_EQ(focusId(), 1014);
        expectShown("Down on Foreground", 15, 1); // BLUE
    });
    addKeys("Up Up Up", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, [this] {
        expectShown("Up on Foreground", 15, -2); // WHITE, the first item, stays
    });
    addKeys("Enter and Escape on a list", {Qt::Key_Return, Qt::Key_Escape}, [this] {
        EXPECT_TRUE(WinIsWindowVisible(dialog_)) << "DID_OK and DID_CANCEL keep it open";
        EXPECT_EQ(focusId(), 1014);
        expectShown("Enter and Escape", 15, -2);
    });
    // Back over Background and Close to Restore.
    addKeys("Shift+Tab three times, Space",
            {Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Space}, [this] {
                EXPECT_EQ(focusId(), 1001);
                EXPECT_TRUE(block_->settings == opening_);
                EXPECT_EQ(pmx::windowImage(clock_), reference(opening_));
                EXPECT_TRUE(WinIsWindowVisible(dialog_));
            });
    addKeys("Tab Enter", {Qt::Key_Tab, Qt::Key_Return}, [this] {
        EXPECT_EQ(segtest::findSettingsDialog(), NULLHANDLE) << "Enter on Close closes";
    });
    run();
    EXPECT_TRUE(block_->settings == opening_);
}

TEST_F(KeyboardFlow, EnterOnRestoreRestoresAndKeepsTheDialogOpen) {
    addOpen();
    addKeys("Tab Tab Up, Shift+Tab Shift+Tab",
            {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Up, Qt::Key_Backtab, Qt::Key_Backtab}, [this] {
                EXPECT_EQ(focusId(), 1001);
                EXPECT_EQ(segtest::field(block_->settings.backColor), 14);
            });
    addKeys("Enter", {Qt::Key_Return}, [this] {
        EXPECT_TRUE(block_->settings == opening_);
        EXPECT_TRUE(WinIsWindowVisible(dialog_));
        EXPECT_EQ(focusId(), 1001);
    });
    script_.add("close", [this] {
        WinPostMsg(dialog_, WM_COMMAND, MPFROMSHORT(1003), MPVOID);
        return true;
    });
    run();
}

// Alt and each underlined letter: Restore (R) restores and keeps the dialog
// open, the disabled Help (H) does nothing, Close (C) closes.
TEST_F(KeyboardFlow, EveryUnderlinedLetterPressesItsButton) {
    addOpen();
    addKeys("Tab Tab Up", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Up}, [this] {
        EXPECT_EQ(focusId(), 1013);
        EXPECT_EQ(segtest::field(block_->settings.backColor), 14);
    });
    const auto alt = [this](const char* name, Qt::Key key, std::function<void()> check) {
        script_.add(name, [key] {
            press(key, Qt::AltModifier);
            return true;
        });
        script_.add(std::string(name) + ": checked", [check] {
            check();
            return true;
        });
    };
    alt("Alt+R", Qt::Key_R, [this] {
        EXPECT_EQ(focusId(), 1001);
        EXPECT_TRUE(block_->settings == opening_);
        EXPECT_TRUE(WinIsWindowVisible(dialog_));
    });
    alt("Alt+H", Qt::Key_H, [this] {
        EXPECT_EQ(focusId(), 1001) << "Help is disabled";
        EXPECT_TRUE(WinIsWindowVisible(dialog_));
    });
    alt("Alt+C", Qt::Key_C,
        [] { EXPECT_EQ(segtest::findSettingsDialog(), NULLHANDLE) << "Alt+C closes"; });
    run();
    EXPECT_TRUE(block_->settings == opening_);
}

} // namespace
