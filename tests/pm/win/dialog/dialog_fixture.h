// The dialog tests' fixture: the item class registered, a recording owner.
#pragma once

#include "support/message_log.h"
#include "support/pm_session.h"
#include "support/recording_proc.h"
#include "support/run_later.h"
#include "support/watchdog.h"
#include "test_dialog_data.h"

#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

class DialogTest : public pmtest::PmTest {
  protected:
    void SetUp() override {
        PmTest::SetUp();
        pmtest::recordingClass(hab_);
        owner_ = WinCreateWindow(HWND_DESKTOP, pmtest::recordingClass(hab_), "", WS_VISIBLE, 0, 0,
                                 50, 50, NULLHANDLE, HWND_TOP, 99, nullptr, nullptr);
        pmx::drainQueue(hab_);
        pmtest::log().ignore(WM_PAINT);
        pmtest::log().ignore(WM_MOUSEMOVE);
        pmtest::log().clear();
    }
    void TearDown() override {
        if (WinIsWindow(hab_, owner_)) WinDestroyWindow(owner_);
        pmtest::PmTest::TearDown();
    }
    // The item of the current dialog with this id.
    static HWND item(HWND dlg, ULONG id) { return WinWindowFromID(dlg, id); }
    static USHORT focusId() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID); }
    // A key pressed on the widget that has the PM focus.
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = pmx::windowWidget(WinQueryFocus(HWND_DESKTOP));
        ASSERT_NE(w, nullptr) << "nothing has the focus";
        QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
        // Keys a control does not take are posted to it: let them arrive.
        pmx::drainQueue(pmtest::hab());
    }
    HWND owner_ = NULLHANDLE;
};
