// The clock's settings dialog, made from its template in the program's
// resources with the real controls: every control at its place, the frame's
// parts, the keyboard order, and a picture of it for the documentation.
#include "support/focus_pictures.h"
#include "support/pm_session.h"
#include "support/watchdog.h"

#include "clock_resources.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "support/image_printers.h"
#include "win/dialog_units.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr ULONG kClockDialog = 1000;

// Leaves every message to the default processing, so what the tests see comes from the template
// and the controls, not from the clock's own dialog procedure.
MRESULT plainDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class SettingsDialog : public pmtest::PmTest {
  protected:
    void SetUp() override {
        PmTest::SetUp();
        // The null module handle makes PM look for the dialog in the program's own resources. The
        // queue is drained afterwards so that no message left from creation runs in the middle of
        // a test.
        dlg_ =
            WinLoadDlg(HWND_DESKTOP, NULLHANDLE, plainDlgProc, NULLHANDLE, kClockDialog, nullptr);
        ASSERT_NE(dlg_, NULLHANDLE);
        pmx::drainQueue(hab_);
    }
    void TearDown() override {
        WinDestroyWindow(dlg_);
        PmTest::TearDown();
    }
    HWND dlg_ = NULLHANDLE;
};

// The structure starts zeroed, so a failed query reads as an empty rectangle at 0,0 and not as
// stack contents.
SWP posOf(HWND hwnd) {
    SWP s{};
    WinQueryWindowPos(hwnd, &s);
    return s;
}

} // namespace

// A horizontal dialog unit is a quarter of the average character width, a vertical one an eighth
// of the character height. The product is taken before the division, which drops the fraction: at
// a width of 6, x = 123 gives 738 / 4 = 184.
TEST_F(SettingsDialog, EveryControlSitsWhereItsDialogUnitsSay) {
    const pm::DialogUnits u = pm::systemDialogUnits();
    const pmres::DialogSpec spec = pmres::clockDialogSpec();
    const SWP frame = posOf(dlg_);
    EXPECT_EQ(frame.x, 123 * u.avgCharWidth / 4);
    EXPECT_EQ(frame.y, 23 * u.charHeight / 8);
    EXPECT_EQ(frame.cx, 160 * u.avgCharWidth / 4);
    EXPECT_EQ(frame.cy, 210 * u.charHeight / 8 + 22) << "the title bar above the template's area";
    ASSERT_EQ(spec.frame.children.size(), 31u);
    for (const auto& item : spec.frame.children) {
        const HWND hwnd = WinWindowFromID(dlg_, item.id);
        ASSERT_NE(hwnd, NULLHANDLE) << "control " << item.id;
        const SWP s = posOf(hwnd);
        EXPECT_EQ(s.x, item.x * u.avgCharWidth / 4) << "control " << item.id;
        EXPECT_EQ(s.y, item.y * u.charHeight / 8) << "control " << item.id;
        EXPECT_EQ(s.cx, item.cx * u.avgCharWidth / 4) << "control " << item.id;
        EXPECT_EQ(s.cy, item.cy * u.charHeight / 8) << "control " << item.id;
        // Only the upper half of the style word is compared: it holds the WS_ bits common to all
        // windows, while the lower half belongs to the control's class.
        EXPECT_EQ(WinQueryWindowULong(hwnd, QWL_STYLE) & 0xffff0000u, item.style & 0xffff0000u)
            << "control " << item.id;
    }
}

TEST_F(SettingsDialog, TitleBarAndSystemMenuButNoSizingControls) {
    const HWND title = WinWindowFromID(dlg_, FID_TITLEBAR);
    ASSERT_NE(title, NULLHANDLE);
    auto* label = pmx::windowWidget(title)->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Barhost Clock"));
    EXPECT_NE(WinWindowFromID(dlg_, FID_SYSMENU), NULLHANDLE);
    // The dialog is modal although WinLoadDlg made it and no modal loop runs.
    EXPECT_EQ(pmx::windowWidget(dlg_)->windowModality(), Qt::ApplicationModal);
}

// Starting on 1001, the 19 Tabs make one full round and end on 1001 again. The entry field 1022
// and the radio button 1053 are passed over.
TEST_F(SettingsDialog, TabWalksTheTabStopsAndNeverTheEntryField) {
    const USHORT expected[] = {1003, 1013, 1014, 1021, 1031, 1032, 1033, 1041, 1042, 1043,
                               1051, 1052, 1061, 1062, 1063, 1064, 1065, 1066, 1001};
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg_, 1001));
    for (USHORT id : expected) {
        // Fetched anew for each key, because the key has to go to the widget the last Tab moved
        // to. The queue is drained before the focus is read, so a move still under way is finished
        // by then.
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_Tab);
        pmx::drainQueue(hab_);
        EXPECT_EQ(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID), id);
    }
}

// A keyboard user sees where each Tab went: the control that takes the focus
// looks different, and nothing changes outside it and the one that lost it.
TEST_F(SettingsDialog, EachTabShowsWhereTheFocusWent) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg_, 1001));
    pmx::drainQueue(hab_);
    // As many Tabs as there are stops, so each stop gains the focus once and loses it once.
    for (int tab = 0; tab < 19; ++tab) {
        const HWND from = WinQueryFocus(HWND_DESKTOP);
        const QImage before = pmx::grabWindow(dlg_);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pmx::drainQueue(hab_);
        const HWND to = WinQueryFocus(HWND_DESKTOP);
        const USHORT id = WinQueryWindowUShort(to, QWS_ID);
        // If the focus stayed put, the two comparisons below would say nothing about a move.
        ASSERT_NE(to, from);
        const QImage after = pmx::grabWindow(dlg_);
        EXPECT_FALSE(pmtest::samePixels(before, after, pmtest::shownRect(to)))
            << "no sign of the focus on " << id;
        // Both pictures lose the same two controls, the old and the new holder of the focus, so
        // whatever still differs lies outside them.
        EXPECT_EQ(pmtest::without(after, {from, to}), pmtest::without(before, {from, to}))
            << "the tab to " << id << " changed something else";
    }
}

TEST_F(SettingsDialog, PictureForTheDocumentation) {
    const QImage shot = pmx::grabWindow(dlg_);
    const SWP frame = posOf(dlg_);
    // The pixel positions below are worked out from window coordinates, which holds only if the
    // picture has one pixel for each window unit.
    ASSERT_EQ(shot.size(), QSize(frame.cx, frame.cy));
    // One grey for the frame and the controls on it (CLR_PALEGRAY).
    const QRgb grey = qRgb(0xcc, 0xcc, 0xcc);
    // Window y counts up from the bottom edge and picture rows count down from the top, so y
    // becomes row cy - 1 - y; this is the point 6 in from the left and 6 up.
    EXPECT_EQ(shot.pixel(6, frame.cy - 1 - 6), grey) << "frame";
    const SWP label = posOf(WinWindowFromID(dlg_, 1011));
    EXPECT_EQ(shot.pixel(label.x + label.cx - 3, frame.cy - label.y - label.cy / 2), grey)
        << "the Background label";
    for (USHORT id : {1031, 1061}) { // a radio button, a check box
        const SWP b = posOf(WinWindowFromID(dlg_, id));
        EXPECT_EQ(shot.pixel(b.x + b.cx - 2, frame.cy - b.y - b.cy / 2), grey) << "control " << id;
    }
    // QStringLiteral needs SETTINGS_PICTURE to be a string literal. A path that cannot be written
    // makes save return false and fails the test.
    EXPECT_TRUE(shot.save(QStringLiteral(SETTINGS_PICTURE)));
}
