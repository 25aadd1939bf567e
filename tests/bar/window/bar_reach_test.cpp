// What reaches a running bar besides the pointer, in this process, offscreen,
// with the real plug-in: a clock's calendar opened and closed again, the
// requests of `barhost --open`, and the keys that move between the clocks and
// open a clock's menu.
#include "bar_fixture.h"

#include "clock_contract/clock_block.h"
#include "clock_contract/host_commands.h"
#include "pm/pmwin.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_qt.h"

#include "support/run_later.h"
#include "support/scoped_tz.h"
#include "support/watchdog.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace barhost;
using namespace bartest;

namespace {

// 2024-05-07 00:41:37 UTC: 7 May in Tokyo, still 6 May in New York, the system's zone.
constexpr pmx::Instant kMoment{1715042497, 0};

class BarReach : public BarFixture {
  protected:
    void SetUp() override {
        BarFixture::SetUp();
        tz_.set("America/New_York");
        pmx::setClockSource(std::make_shared<pmx::FixedClock>(kMoment, 0));
        BarConfig c = clocksOf({{200, 40}, {200, 40}});
        c.clocks[1].timeZone = QStringLiteral("Asia/Tokyo");
        bar_ = &show(c);
    }
    void TearDown() override {
        BarFixture::TearDown();
        pmx::setClockSource(nullptr);
    }
    MRESULT key(HWND to, USHORT vk, USHORT state = 0) {
        return WinSendMsg(to, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY | state, 1), MPFROM2SHORT(0, vk));
    }
    HWND menuOf(std::size_t i) {
        return static_cast<const ClockData*>(WinQueryWindowPtr(clock(i), 0))->hwndMenu;
    }
    pmtest::ScopedTz tz_;
    BarWindow* bar_ = nullptr;
};

// The calendar of a clock is of that clock's zone's today; asked again for
// the same clock it closes, for another it moves there.
TEST_F(BarReach, CalendarOfEachClock) {
    bar_->toggleCalendar(1);
    ASSERT_EQ(bar_->calendarClock(), 1);
    const HWND calendar = bar_->calendarWindow();
    EXPECT_EQ(LONGFROMMR(WinSendMsg(calendar, CALM_QUERYTODAY, MPVOID, MPVOID)), 20240507);
    EXPECT_TRUE(WinIsWindowVisible(calendar));
    bar_->toggleCalendar(0);
    EXPECT_EQ(bar_->calendarClock(), 0);
    EXPECT_FALSE(WinIsWindow(hab_, calendar));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(bar_->calendarWindow(), CALM_QUERYTODAY, MPVOID, MPVOID)),
              20240506);
    bar_->toggleCalendar(0);
    EXPECT_EQ(bar_->calendarClock(), -1);
    EXPECT_EQ(bar_->calendarWindow(), NULLHANDLE);
}

// A day that begins while a calendar is open is marked at the next tick; the
// month looked at stays.
TEST_F(BarReach, ANewDayIsMarked) {
    bar_->toggleCalendar(0);
    const HWND calendar = bar_->calendarWindow();
    WinSendMsg(calendar, CALM_STEPMONTHS, MPFROMLONG(-2), MPVOID);
    pmx::setClockSource(
        std::make_shared<pmx::FixedClock>(pmx::Instant{kMoment.seconds + 86400, 0}, 0));
    WinSendMsg(bar_->hwnd(), UM_BAR_TICK, MPVOID, MPVOID);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(calendar, CALM_QUERYTODAY, MPVOID, MPVOID)), 20240507);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(calendar, CALM_QUERYMONTH, MPVOID, MPVOID)), 202403);
}

TEST_F(BarReach, OpenRequests) {
    EXPECT_EQ(bar_->open({OpenTarget::Clock, 3}).toStdString(),
              "barhost: the bar shows 2 clocks; there is no clock 3");
    EXPECT_EQ(bar_->open({OpenTarget::Calendar, 8}).toStdString(),
              "barhost: the bar shows 2 clocks; there is no clock 8");
    EXPECT_EQ(bar_->calendarClock(), -1);
    EXPECT_EQ(bar_->open({OpenTarget::Calendar, 2}).toStdString(), "");
    EXPECT_EQ(bar_->calendarClock(), 1);
    // Asked again, it stays open.
    EXPECT_EQ(bar_->open({OpenTarget::Calendar, 2}).toStdString(), "");
    EXPECT_EQ(bar_->calendarClock(), 1);
    EXPECT_EQ(bar_->open({OpenTarget::Bar, 0}).toStdString(), "");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), clock(0));
}

// While the bar's own dialog is open, nothing else of the bar opens.
TEST_F(BarReach, NothingOpensBesideTheBarsDialog) {
    pmtest::Watchdog dog("the bar's dialog");
    std::string answer;
    pmtest::runLater([&] {
        answer = bar_->open({OpenTarget::Calendar, 1}).toStdString();
        WinDismissDlg(WinQueryActiveWindow(HWND_DESKTOP), DID_OK);
    });
    WinSendMsg(bar_->hwnd(), WM_COMMAND, MPFROMSHORT(HOSTCMD_SETTINGS), MPVOID);
    EXPECT_EQ(answer, "barhost: the bar's settings dialog is open; close it first");
    EXPECT_EQ(bar_->calendarClock(), -1);
}

// Right and Left go round the clocks; Shift+F10 opens the clock's own menu;
// other keys are not the bar's.
TEST_F(BarReach, KeysOnTheClocks) {
    EXPECT_EQ(LONGFROMMR(key(clock(0), VK_RIGHT)), TRUE);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), clock(1));
    key(clock(1), VK_RIGHT);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), clock(0));
    key(clock(0), VK_LEFT);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), clock(1));
    key(clock(1), VK_UP);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), clock(0));
    EXPECT_EQ(LONGFROMMR(key(clock(0), VK_F10)), FALSE); // F10 alone is not the menu
    // The menu opens from the middle of the clock and runs its own loop, in
    // which it is looked at and dismissed.
    QRect clockOnScreen, menuOnScreen;
    pmtest::runLater([&] {
        QWidget* w = pmx::windowWidget(clock(1));
        clockOnScreen = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        menuOnScreen = menu->geometry();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    EXPECT_EQ(LONGFROMMR(key(clock(1), VK_F10, KC_SHIFT)), TRUE);
    EXPECT_EQ(menuOnScreen.left(), clockOnScreen.left() + 100); // half of the 200-wide clock
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
