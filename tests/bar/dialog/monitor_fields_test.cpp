// The bar dialog's monitor group on a real bar of real clocks, headless (one
// 800x800 offscreen monitor): the monitors listed by name and size, a name of
// no monitor kept and said, where the bar stands along its edge, a bar that
// fills its edge, and the line that says what the bar reserves and whether
// its clocks are shown smaller.
#include "host_dialog_test_fixture.h"

#include "host_dialog.h"
#include "host_ids.h"

#include "pm/pmwin.h"
#include "pm/pmx_messages.h"
#include "support/bar_config_printers.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace barhost;
using namespace bartest;

namespace {

class MonitorFields : public HostDialogTest {
  protected:
    LONG selected(USHORT id) const {
        return LONGFROMMR(
            WinSendDlgItemMsg(dlg_, id, LM_QUERYSELECTION, MPFROMLONG(LIT_FIRST), MPVOID));
    }
    LONG count(USHORT id) const {
        return LONGFROMMR(WinSendDlgItemMsg(dlg_, id, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
    }
    void choose(USHORT id, LONG index) {
        WinSendDlgItemMsg(dlg_, id, LM_SELECTITEM, MPFROMLONG(index), MPFROMLONG(TRUE));
        pmx::drainQueue(hab_);
    }
    // The offscreen platform names no monitor: its one screen is "screen".
    static std::string screenName() { return "screen"; }
};

TEST_F(MonitorFields, ListsTheMonitorByNameAndSize) {
    show(clocksOf({{100, 40}}));
    open();
    EXPECT_EQ(text(DID_HOST_MONITOR_GROUP), "Monitor");
    EXPECT_EQ(text(DID_HOST_MONITOR_LABEL), "M~onitor");
    EXPECT_EQ(text(DID_HOST_ALIGN_LABEL), "Al~ign on its edge");
    EXPECT_EQ(text(DID_HOST_SPAN), "Fill the whole ~edge");
    ASSERT_EQ(count(DID_HOST_MONITOR), 1);
    EXPECT_EQ(listItem(DID_HOST_MONITOR, 0), screenName() + ", 800 x 800 (primary)");
    EXPECT_EQ(selected(DID_HOST_MONITOR), 0);
    ASSERT_EQ(count(DID_HOST_ALIGN), 3);
    EXPECT_EQ(listItem(DID_HOST_ALIGN, 0), "Start (left or top)");
    EXPECT_EQ(listItem(DID_HOST_ALIGN, 1), "Middle");
    EXPECT_EQ(listItem(DID_HOST_ALIGN, 2), "End (right or bottom)");
    EXPECT_EQ(selected(DID_HOST_ALIGN), 0);
    EXPECT_EQ(text(DID_HOST_PLACE_NOTE), "On " + screenName() + ", floating");
}

// A monitor that is not there is listed after the others and chosen; the
// line says where the bar stands meanwhile, and the name stays in the settings.
TEST_F(MonitorFields, AMonitorThatIsNotThereIsKept) {
    BarConfig c = clocksOf({{100, 40}});
    c.monitor = "HDMI-9";
    BarWindow& bar = show(c);
    open();
    ASSERT_EQ(count(DID_HOST_MONITOR), 2);
    EXPECT_EQ(listItem(DID_HOST_MONITOR, 1), "HDMI-9 (not there now)");
    EXPECT_EQ(selected(DID_HOST_MONITOR), 1);
    EXPECT_EQ(text(DID_HOST_PLACE_NOTE), "HDMI-9 is not there: on " + screenName() + ", floating");
    EXPECT_EQ(bar.currentConfig().monitor, "HDMI-9");
    choose(DID_HOST_MONITOR, 0);
    EXPECT_EQ(bar.currentConfig().monitor.toStdString(), screenName());
    EXPECT_EQ(text(DID_HOST_PLACE_NOTE), "On " + screenName() + ", floating");
}

// Docked at the top, the bar of 108 goes to the middle and the end of the
// 800 pixels; filling the edge makes it 800 long, its clock at the end.
TEST_F(MonitorFields, AlignAndFillPlaceTheBarAlongItsEdge) {
    BarWindow& bar = show(clocksOf({{100, 40}}, DockEdge::Top));
    open();
    EXPECT_EQ(text(DID_HOST_PLACE_NOTE),
              "On " + screenName() + ": its top strip is kept free of windows");
    struct Step {
        LONG align;
        LONG x;
    };
    for (Step s : {Step{1, 346}, Step{2, 692}, Step{0, 0}}) {
        choose(DID_HOST_ALIGN, s.align);
        EXPECT_EQ(bar.currentConfig().align, static_cast<BarAlign>(s.align));
        SWP b = placeOf(bar.hwnd());
        EXPECT_EQ((std::vector<LONG>{b.x, b.y, b.cx, b.cy}),
                  (std::vector<LONG>{s.x, 760, 108, 40}));
    }
    choose(DID_HOST_ALIGN, 2);
    WinSendDlgItemMsg(dlg_, DID_HOST_SPAN, BM_CLICK, MPVOID, MPVOID);
    pmx::drainQueue(hab_);
    EXPECT_TRUE(bar.currentConfig().span);
    SWP b = placeOf(bar.hwnd()), one = placeOf(clock(0));
    EXPECT_EQ((std::vector<LONG>{b.x, b.y, b.cx, b.cy}), (std::vector<LONG>{0, 760, 800, 40}));
    EXPECT_EQ((std::vector<LONG>{one.x, one.cx}), (std::vector<LONG>{700, 100}));
    WinSendDlgItemMsg(dlg_, DID_HOST_SPAN, BM_CLICK, MPVOID, MPVOID);
    pmx::drainQueue(hab_);
    b = placeOf(bar.hwnd());
    EXPECT_EQ((std::vector<LONG>{b.x, b.cx}), (std::vector<LONG>{692, 108}));
}

// Eight clocks of 400 on a monitor of 800: the line says they are shown
// smaller, and stops saying it once they fit.
TEST_F(MonitorFields, SaysWhenTheClocksAreShownSmaller) {
    BarConfig c;
    c.clocks.resize(8);
    c.edge = DockEdge::Bottom;
    show(c);
    open();
    EXPECT_EQ(
        text(DID_HOST_PLACE_NOTE),
        "On " + screenName() +
            ": its bottom strip is kept free of windows. The clocks are shown smaller to fit");
    choose(DID_HOST_COUNT, 0);
    EXPECT_EQ(text(DID_HOST_PLACE_NOTE),
              "On " + screenName() + ": its bottom strip is kept free of windows");
}

// Alt+O and Alt+I take the focus to their lists; Alt+E fills the edge and
// takes it back.
TEST_F(MonitorFields, EachUnderlinedLetterReachesItsControl) {
    BarWindow& bar = show(clocksOf({{100, 40}}, DockEdge::Top));
    open();
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg_, DID_HOST_CLOSE));
    pmx::drainQueue(hab_);
    struct Step {
        Qt::Key key;
        USHORT focus;
        bool span;
    };
    for (Step s : {Step{Qt::Key_O, DID_HOST_MONITOR, false}, Step{Qt::Key_I, DID_HOST_ALIGN, false},
                   Step{Qt::Key_E, DID_HOST_SPAN, true}, Step{Qt::Key_E, DID_HOST_SPAN, false}}) {
        const char letter = static_cast<char>('A' + (s.key - Qt::Key_A));
        QTest::keyClick(QApplication::focusWidget(), s.key, Qt::AltModifier);
        pmx::drainQueue(hab_);
        EXPECT_EQ(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID), s.focus)
            << "Alt+" << letter;
        EXPECT_EQ(bar.currentConfig().span, s.span) << "Alt+" << letter;
    }
}

} // namespace
