// The bar's settings dialog on a real bar of real clocks, headless: its words,
// its fields and what they change at once, and the focus on every stop.
#include "host_dialog_test_fixture.h"

#include "host_dialog.h"
#include "host_ids.h"
#include "support/focus_pictures.h"
#include "support/scoped_tz.h"

#include "caption_layout.h"
#include "config_file.h"
#include "pm/pmwin.h"

#include "pm/pmx_clock.h"
#include "pm/pmx_entry.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_zone.h"
#include "support/autostart_printers.h"
#include "support/bar_config_printers.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace barhost;
using namespace bartest;

namespace {

// The bar's dialog, made from the program's own template, on the real bar.
class BarDialog : public HostDialogTest {
  protected:
    // Typed into the field as a person types: the focus there, every letter a key.
    void type(USHORT id, const char* letters) {
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg_, id));
        pmx::drainQueue(hab_);
        // Typed over the text selected whole: the field is never empty between.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        if (*letters)
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(letters));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        pmx::drainQueue(hab_);
    }
    std::vector<std::string> zoneChoices() const {
        return pmx::entryChoices(WinWindowFromID(dlg_, DID_HOST_ZONE));
    }
    bool zoneChoicesShown() const {
        return pmx::entryChoicesShown(WinWindowFromID(dlg_, DID_HOST_ZONE));
    }
};

using Names = std::vector<std::string>;

// A part of a city typed in the zone field offers the zones that hold it; the
// first taken with Down and Enter is the clock's zone. A name that is no zone
// is refused, with the nearest names when there are any.
TEST_F(BarDialog, ZoneFieldCompletesACityAndRefusesWhatIsNoZone) {
    pmtest::ScopedTz tz;
    tz.set("UTC");
    show(clocksOf({{100, 40}, {60, 20}}));
    open();
    WinSendDlgItemMsg(dlg_, DID_HOST_WHICH, LM_SELECTITEM, MPFROMLONG(1), MPFROMLONG(TRUE));
    pmx::drainQueue(hab_);
    type(DID_HOST_ZONE, "tok");
    EXPECT_EQ(zoneChoices(), (Names{"Asia/Tokyo", "Antarctica/Vostok", "Asia/Vladivostok"}));
    EXPECT_TRUE(zoneChoicesShown());
    EXPECT_EQ(bar_->currentConfig().clocks[1].timeZone, ""); // nothing taken yet
    // As many as the line holds; the drop-down has them all.
    EXPECT_EQ(text(DID_HOST_ZONE_STATE), "Not a time zone; nearest: Asia/Tokyo");
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_ZONE), "Asia/Tokyo");
    EXPECT_EQ(bar_->currentConfig().clocks[1].timeZone, "Asia/Tokyo");
    EXPECT_EQ(pmx::windowTimeZone(clock(1)), "Asia/Tokyo");
    EXPECT_FALSE(zoneChoicesShown());
    EXPECT_EQ(zoneChoices(), Names{});

    type(DID_HOST_ZONE, "new y");
    EXPECT_EQ(zoneChoices(), Names{"America/New_York"});
    EXPECT_EQ(bar_->currentConfig().clocks[1].timeZone, "Asia/Tokyo");
    type(DID_HOST_ZONE, "KOLK");
    EXPECT_EQ(zoneChoices(), Names{"Asia/Kolkata"});
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    pmx::drainQueue(hab_);
    EXPECT_EQ(bar_->currentConfig().clocks[1].timeZone, "Asia/Kolkata");

    type(DID_HOST_ZONE, "Foo");
    EXPECT_EQ(zoneChoices(), Names{});
    EXPECT_FALSE(zoneChoicesShown());
    EXPECT_EQ(text(DID_HOST_ZONE_STATE), "Not a time zone; the clock keeps its own");
    EXPECT_EQ(bar_->currentConfig().clocks[1].timeZone, "Asia/Kolkata");
    type(DID_HOST_ZONE, "Paris");
    EXPECT_EQ(text(DID_HOST_ZONE_STATE), "Not a time zone; nearest: Europe/Paris");
    EXPECT_EQ(bar_->currentConfig().clocks[1].timeZone, "Asia/Kolkata");
}

// The name field names the clock in the bar, and through the file.
TEST_F(BarDialog, NameFieldNamesTheClock) {
    BarWindow& bar = show(clocksOf({{100, 40}, {60, 20}}));
    open();
    EXPECT_EQ(text(DID_HOST_LABEL_LABEL), "Its na~me in the bar");
    EXPECT_TRUE(bar.geometry().captions.empty());
    WinSendDlgItemMsg(dlg_, DID_HOST_WHICH, LM_SELECTITEM, MPFROMLONG(1), MPFROMLONG(TRUE));
    pmx::drainQueue(hab_);
    type(DID_HOST_LABEL, "Home  office ");
    EXPECT_EQ(bar.currentConfig().clocks[1].label, "Home office");
    EXPECT_EQ(bar.currentConfig().clocks[0].label, "");
    ASSERT_EQ(bar.geometry().captions.size(), 2u);
    const RECTL r = bar.geometry().captions[1];
    EXPECT_EQ((std::vector<LONG>{r.xLeft, r.yBottom, r.xRight, r.yTop}),
              (std::vector<LONG>{110, 10, 170, 24}));
    WinSendDlgItemMsg(dlg_, DID_HOST_WHICH, LM_SELECTITEM, MPFROMLONG(0), MPFROMLONG(TRUE));
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_LABEL), "");
    WinSendDlgItemMsg(dlg_, DID_HOST_WHICH, LM_SELECTITEM, MPFROMLONG(1), MPFROMLONG(TRUE));
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_LABEL), "Home office");
    ASSERT_TRUE(bar.saveIfChanged());
    EXPECT_EQ(loadConfig(dir_.filePath("barhost.conf")).config.clocks[1].label, "Home office");
    type(DID_HOST_LABEL, "");
    EXPECT_TRUE(bar.geometry().captions.empty());
}

// Under the size: what the face draws at it, and the size that shows every field.
TEST_F(BarDialog, SizeSaysWhichFieldsShow) {
    show(clocksOf({{400, 60}}));
    open();
    EXPECT_EQ(text(DID_HOST_FIELDS_SHOWN), "Shows every field");
    EXPECT_EQ(text(DID_HOST_FIELDS_ALL), "Every field from 345 \u00d7 33");
    WinSetDlgItemText(dlg_, DID_HOST_WIDTH, "250");
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_FIELDS_SHOWN), "Too small to show the second");
    WinSetDlgItemText(dlg_, DID_HOST_WIDTH, "344");
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_FIELDS_SHOWN), "Too small to show the second");
    WinSetDlgItemText(dlg_, DID_HOST_WIDTH, "345");
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_FIELDS_SHOWN), "Shows every field");
    WinSetDlgItemText(dlg_, DID_HOST_WIDTH, "150");
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_FIELDS_SHOWN), "Too small: shows nothing");
}

TEST_F(BarDialog, SaysWhatEachFieldDoes) {
    show(clocksOf({{100, 40}, {60, 20}}));
    open();
    EXPECT_EQ(text(DID_HOST_COUNT_LABEL), "~Number of clocks");
    EXPECT_EQ(text(DID_HOST_WHICH_LABEL), "Clock to ~set up");
    EXPECT_EQ(listItem(DID_HOST_WHICH, 0), "Clock 1");
    EXPECT_EQ(listItem(DID_HOST_WHICH, 1), "Clock 2");
    EXPECT_EQ(text(DID_HOST_WIDTH_LABEL), "Its ~width in pixels");
    EXPECT_EQ(text(DID_HOST_HEIGHT_LABEL), "Its ~height in pixels");
    EXPECT_EQ(text(DID_HOST_EDGE_GROUP), "Place on the screen");
    EXPECT_EQ(text(DID_HOST_ON_TOP), "~Always above other windows");
    EXPECT_EQ(text(DID_HOST_WIDTH), "100");
    EXPECT_EQ(text(DID_HOST_ZONE_LABEL), "Its time ~zone");
    EXPECT_EQ(text(DID_HOST_SESSION), "Start at lo~gin");
}

// A zone typed in the field applies to the clock chosen as soon as it names a
// zone; the line below says what the clock shows, or why the text is not taken.
TEST_F(BarDialog, ZoneFieldChoosesTheClocksZone) {
    pmtest::ScopedTz tz;
    tz.set("UTC");
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(pmx::Instant{1715092897, 0}, 0));
    show(clocksOf({{100, 40}, {60, 20}}));
    open();
    EXPECT_EQ(text(DID_HOST_ZONE), "");
    EXPECT_EQ(text(DID_HOST_ZONE_STATE), "Empty: the system's, UTC (UTC+00:00)");
    WinSendDlgItemMsg(dlg_, DID_HOST_WHICH, LM_SELECTITEM, MPFROMLONG(1), MPFROMLONG(TRUE));
    struct Step {
        const char* typed;
        const char* zone; // the second clock's afterwards
        const char* state;
    };
    const Step steps[] = {
        {"asia/tok", "", "Not a time zone; nearest: Asia/Tokyo"},
        {"asia/tokyo", "Asia/Tokyo", "UTC+09:00, Tuesday 7 May 2024"},
        {"Pacific/Chatham", "Pacific/Chatham", "UTC+12:45, Wednesday 8 May 2024"},
        {"Pacific/Chat", "Pacific/Chatham", "Not a time zone; nearest: Pacific/Chatham"},
        {"Foo", "Pacific/Chatham", "Not a time zone; the clock keeps its own"},
        {"", "", "Empty: the system's, UTC (UTC+00:00)"},
    };
    for (const Step& s : steps) {
        WinSetDlgItemText(dlg_, DID_HOST_ZONE, s.typed);
        pmx::drainQueue(hab_);
        EXPECT_EQ(bar_->currentConfig().clocks[1].timeZone.toStdString(), s.zone) << s.typed;
        EXPECT_EQ(pmx::windowTimeZone(clock(1)), s.zone) << s.typed;
        EXPECT_EQ(text(DID_HOST_ZONE_STATE), s.state) << s.typed;
    }
    EXPECT_EQ(bar_->currentConfig().clocks[0].timeZone, ""); // the first clock untouched
    WinSetDlgItemText(dlg_, DID_HOST_ZONE, "Asia/Kolkata");
    WinSendDlgItemMsg(dlg_, DID_HOST_WHICH, LM_SELECTITEM, MPFROMLONG(0), MPFROMLONG(TRUE));
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_ZONE), ""); // the first clock's own
    pmx::setClockSource(nullptr);
}

// "Start at login" writes the session's entry, and taking it off removes it.
TEST_F(BarDialog, StartAtLoginWritesAndRemovesTheEntry) {
    BarWindow& bar = show(clocksOf({{100, 40}}));
    const AutostartEntry entry =
        autostartEntry(dir_.filePath("cfg"), dir_.path(), "/usr/bin/barhost", QString(), QString());
    bar.setAutostartEntry(entry);
    open();
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dlg_, DID_HOST_SESSION, BM_QUERYCHECK, 0, 0)), 0);
    WinSendDlgItemMsg(dlg_, DID_HOST_SESSION, BM_CLICK, MPVOID, MPVOID);
    pmx::drainQueue(hab_);
    EXPECT_EQ(autostartState(entry), AutostartState::On);
    WinSendDlgItemMsg(dlg_, DID_HOST_SESSION, BM_CLICK, MPVOID, MPVOID);
    pmx::drainQueue(hab_);
    EXPECT_EQ(autostartState(entry), AutostartState::Off);
    EXPECT_FALSE(QFile::exists(entry.path));
}

// Lowering the number of clocks, even by one step of the list, keeps the
// clocks taken away: raised again, clock 4 shows Europe/Paris as before.
TEST_F(BarDialog, AClockTakenAwayComesBackAsItWas) {
    BarConfig config = clocksOf({{100, 40}, {100, 40}, {100, 40}, {120, 30}});
    config.clocks[3].timeZone = "Europe/Paris";
    config.clocks[3].label = "Paris office";
    BarWindow& bar = show(config);
    open();
    WinSendDlgItemMsg(dlg_, DID_HOST_COUNT, LM_SELECTITEM, MPFROMLONG(2), MPFROMLONG(TRUE));
    pmx::drainQueue(hab_);
    ASSERT_EQ(bar.clocks().size(), 3u);
    WinSendDlgItemMsg(dlg_, DID_HOST_COUNT, LM_SELECTITEM, MPFROMLONG(3), MPFROMLONG(TRUE));
    pmx::drainQueue(hab_);
    ASSERT_EQ(bar.clocks().size(), 4u);
    EXPECT_EQ(bar.currentConfig().clocks[3].timeZone, "Europe/Paris");
    EXPECT_EQ(bar.currentConfig().clocks[3].label, "Paris office");
    EXPECT_EQ(bar.currentConfig().clocks[3].width, 120);
    EXPECT_EQ(pmx::windowTimeZone(clock(3)), "Europe/Paris");
    EXPECT_EQ(placeOf(clock(3)).cx, 120);
}

// The same through a restart between the two: the file keeps clock 4.
TEST_F(BarDialog, AClockTakenAwayComesBackAfterARestart) {
    BarConfig config = clocksOf({{100, 40}, {100, 40}, {100, 40}, {120, 30}});
    config.clocks[3].timeZone = "Europe/Paris";
    config.clocks[3].label = "Paris office";
    show(config);
    open();
    WinSendDlgItemMsg(dlg_, DID_HOST_COUNT, LM_SELECTITEM, MPFROMLONG(2), MPFROMLONG(TRUE));
    pmx::drainQueue(hab_);
    WinDestroyWindow(dlg_);
    dlg_ = NULLHANDLE;
    bar_->destroy(); // saves, as at exit
    bar_.reset();
    const LoadedConfig loaded = loadConfig(dir_.filePath("barhost.conf"));
    ASSERT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join("\n").toStdString();
    ASSERT_EQ(loaded.config.clocks.size(), 3u);
    BarWindow& bar = show(loaded.config);
    open();
    WinSendDlgItemMsg(dlg_, DID_HOST_COUNT, LM_SELECTITEM, MPFROMLONG(3), MPFROMLONG(TRUE));
    pmx::drainQueue(hab_);
    ASSERT_EQ(bar.clocks().size(), 4u);
    EXPECT_EQ(bar.currentConfig().clocks[3].timeZone, "Europe/Paris");
    EXPECT_EQ(bar.currentConfig().clocks[3].label, "Paris office");
    EXPECT_EQ(pmx::windowTimeZone(clock(3)), "Europe/Paris");
    EXPECT_EQ(placeOf(clock(3)).cx, 120);
}

// Typed key by key: each number in range takes effect; one past the largest
// size makes the largest, and the field shows it.
TEST_F(BarDialog, WidthFieldShowsTheWidthInForce) {
    show(clocksOf({{100, 40}}));
    open();
    const char* typed[] = {"1", "16", "163", "1638", "16385"};
    const LONG expect[] = {1, 16, 163, 1638, 16384};
    for (int i = 0; i < 5; ++i) {
        WinSetDlgItemText(dlg_, DID_HOST_WIDTH, typed[i]);
        pmx::drainQueue(hab_);
        EXPECT_EQ(bar_->currentConfig().clocks[0].width, expect[i]) << typed[i];
        // Past the screen's 800 the clock is shown smaller; the width set stays.
        EXPECT_EQ(placeOf(clock(0)).cx, std::min<LONG>(expect[i], 800 - 8)) << typed[i];
    }
    EXPECT_EQ(text(DID_HOST_WIDTH), "16384");
}

TEST_F(BarDialog, HalfTypedWidthGivesWayWhenTheFieldIsLeft) {
    show(clocksOf({{100, 40}}));
    open();
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg_, DID_HOST_WIDTH));
    WinSetDlgItemText(dlg_, DID_HOST_WIDTH, "");
    WinSetDlgItemText(dlg_, DID_HOST_WIDTH, "0");
    pmx::drainQueue(hab_);
    EXPECT_EQ(bar_->currentConfig().clocks[0].width, 100);
    EXPECT_EQ(text(DID_HOST_WIDTH), "0");
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg_, DID_HOST_HEIGHT));
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_WIDTH), "100");
}

TEST_F(BarDialog, AnEdgeChosenTakesEffectAtOnce) {
    BarWindow& bar = show(clocksOf({{100, 40}, {60, 20}}));
    open();
    WinSendDlgItemMsg(dlg_, DID_HOST_EDGE_LEFT, BM_CLICK, MPVOID, MPVOID);
    pmx::drainQueue(hab_);
    SWP b = placeOf(bar.hwnd());
    EXPECT_EQ((std::vector<LONG>{b.x, b.y, b.cx, b.cy}), (std::vector<LONG>{0, 730, 100, 70}));
    EXPECT_EQ(bar.currentConfig().edge, DockEdge::Left);
}

// Every stop of the bar's dialog shows the focus when Tab brings it there.
TEST_F(BarDialog, EveryTabStopShowsTheFocus) {
    show(clocksOf({{100, 40}, {60, 20}}));
    open();
    const HWND first = WinWindowFromID(dlg_, DID_HOST_COUNT);
    WinSetFocus(HWND_DESKTOP, first);
    pmx::drainQueue(hab_);
    int stops = 0;
    do {
        const QImage before = pmx::grabWindow(dlg_);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pmx::drainQueue(hab_);
        const HWND to = WinQueryFocus(HWND_DESKTOP);
        EXPECT_FALSE(pmtest::samePixels(before, pmx::grabWindow(dlg_), pmtest::shownRect(to)))
            << "no sign of the focus on " << WinQueryWindowUShort(to, QWS_ID);
        ++stops;
    } while (WinQueryFocus(HWND_DESKTOP) != first && stops < 40);
    EXPECT_GE(stops, 10) << "the dialog's tab stops: two lists, two fields, five places, "
                            "the check box and Close";
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), first);
}

// Alt and each letter underlined in the dialog, pressed as a person presses
// it: a label hands the focus to its field, a button is pressed.
struct MnemonicStep {
    Qt::Key key;
    USHORT focus;        // the control that has the focus afterwards
    DockEdge edge;       // the bar's edge afterwards
    bool above, atLogin; // the two check boxes afterwards
};

TEST_F(BarDialog, EveryUnderlinedLetterReachesItsControl) {
    BarWindow& bar = show(clocksOf({{100, 40}}));
    const AutostartEntry entry =
        autostartEntry(dir_.filePath("cfg"), dir_.path(), "/usr/bin/barhost", QString(), QString());
    bar.setAutostartEntry(entry);
    open();
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg_, DID_HOST_CLOSE));
    pmx::drainQueue(hab_);
    const DockEdge fl = DockEdge::Floating;
    const MnemonicStep steps[] = {
        {Qt::Key_N, DID_HOST_COUNT, fl, false, false},
        {Qt::Key_S, DID_HOST_WHICH, fl, false, false},
        {Qt::Key_W, DID_HOST_WIDTH, fl, false, false},
        {Qt::Key_H, DID_HOST_HEIGHT, fl, false, false},
        {Qt::Key_M, DID_HOST_LABEL, fl, false, false},
        {Qt::Key_Z, DID_HOST_ZONE, fl, false, false},
        {Qt::Key_T, DID_HOST_EDGE_TOP, DockEdge::Top, false, false},
        {Qt::Key_B, DID_HOST_EDGE_BOTTOM, DockEdge::Bottom, false, false},
        {Qt::Key_L, DID_HOST_EDGE_LEFT, DockEdge::Left, false, false},
        {Qt::Key_R, DID_HOST_EDGE_RIGHT, DockEdge::Right, false, false},
        {Qt::Key_F, DID_HOST_EDGE_FLOATING, fl, false, false},
        {Qt::Key_A, DID_HOST_ON_TOP, fl, true, false},
        {Qt::Key_G, DID_HOST_SESSION, fl, true, true},
        {Qt::Key_A, DID_HOST_ON_TOP, fl, false, true},
        {Qt::Key_G, DID_HOST_SESSION, fl, false, false},
    };
    for (const MnemonicStep& s : steps) {
        const char letter = static_cast<char>('A' + (s.key - Qt::Key_A));
        QTest::keyClick(QApplication::focusWidget(), s.key, Qt::AltModifier);
        pmx::drainQueue(hab_);
        EXPECT_EQ(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID), s.focus)
            << "Alt+" << letter;
        EXPECT_EQ(bar.currentConfig().edge, s.edge) << "Alt+" << letter;
        EXPECT_EQ(bar.currentConfig().alwaysOnTop, s.above) << "Alt+" << letter;
        EXPECT_EQ(autostartState(entry) == AutostartState::On, s.atLogin) << "Alt+" << letter;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    pmx::drainQueue(hab_);
    EXPECT_FALSE(WinIsWindowVisible(dlg_)) << "Alt+C closes";
}

// A label's tilde only marks its letter: a label that holds one underlines
// the letter instead (buttons always do).
TEST_F(BarDialog, NoLabelShowsItsTilde) {
    show(clocksOf({{100, 40}}));
    open();
    const USHORT labels[] = {DID_HOST_COUNT_LABEL,  DID_HOST_WHICH_LABEL, DID_HOST_WIDTH_LABEL,
                             DID_HOST_HEIGHT_LABEL, DID_HOST_ZONE_LABEL,  DID_HOST_LABEL_LABEL};
    for (USHORT id : labels) {
        const HWND label = WinWindowFromID(dlg_, id);
        EXPECT_NE(text(id).find('~'), std::string::npos) << id;
        EXPECT_TRUE(WinQueryWindowULong(label, QWL_STYLE) & DT_MNEMONIC) << text(id);
    }
}

} // namespace
