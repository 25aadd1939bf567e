// Calendar: the month it shows for a fixed today, the days, week numbers and
// weekday names of its grid per locale, stepping months by message, key,
// wheel and button, and a pop-up's ways out.
#include "control_fixture.h"

#include "pm/pmx_clock.h"
#include "support/recording_proc.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>
#include <QWheelEvent>

#include <string>

namespace ctltest {
namespace {

constexpr USHORT kId = 1031;

// Only the fields that make up the date and time are set; the braces zero the rest. Weekday counts
// from Sunday as 0, so 2 agrees with 7 May 2024, a Tuesday.
DATETIME tuesday7May2024() {
    DATETIME d{};
    d.year = 2024;
    d.month = 5;
    d.day = 7;
    d.hours = 9;
    d.minutes = 41;
    d.seconds = 37;
    d.weekday = 2;
    return d;
}

// The fixture prepares the clock and the locale but creates no calendar. Each test calls make()
// itself, or creates a pop-up, so it can first change the default locale, which a Qt widget picks
// up when it is constructed.
class CalendarTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        pmx::setClockSource(std::make_shared<pmx::FixedClock>(tuesday7May2024(), 0));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override {
        // The calendar goes before the owner that the base class destroys. The check covers a test
        // that ended before a calendar was created.
        if (calendar_) WinDestroyWindow(calendar_);
        ControlsTest::TearDown();
        // The locale and the clock source outlive the test object, so both are put back for the
        // tests that follow, after the windows are gone.
        QLocale::setDefault(QLocale::c());
        pmx::setClockSource(nullptr);
    }
    void make(ULONG style = 0) {
        calendar_ = create(WC_CALENDAR, "", style, kId, nullptr, 10, 10, 300, 220);
        ASSERT_NE(calendar_, NULLHANDLE);
        widget_ = widget<QCalendarWidget>(calendar_);
        ASSERT_NE(widget_, nullptr);
        view_ = widget_->findChild<QTableView*>();
        ASSERT_NE(view_, nullptr);
    }
    // Passes mp1 only; mp2 is MPVOID, so a message that needs both is written out in the test. The
    // result is unsigned, hence the u on the expected values.
    ULONG send(ULONG msg, LONG mp1 = 0) {
        return LONGFROMMR(WinSendMsg(calendar_, msg, MPFROMLONG(mp1), MPVOID));
    }
    // A month is one decimal number, year times 100 plus month: May 2024 is 2024 * 100 + 5 =
    // 202405. Days add two more digits, as in 20240507.
    ULONG month() { return send(CALM_QUERYMONTH); }
    // The grid as shown: row 0 the weekday names, column 0 the week numbers.
    std::string row(int r) {
        const QAbstractItemModel* m = view_->model();
        std::string out;
        for (int c = 0; c < m->columnCount(); ++c) {
            // The bar goes before each cell but the first. The corner cell above the week numbers
            // is empty, so the row of weekday names begins with a bar.
            if (c) out += '|';
            out += m->data(m->index(r, c), Qt::DisplayRole).toString().toStdString();
        }
        return out;
    }
    // For this code mp2 holds the new month, not the calendar's handle as it does for CALN_CLOSED.
    Note changed(LONG month) { return control(kId, CALN_MONTHCHANGED, month); }
    // Qt's events run first, since handling them can post PM messages; the loop then takes those
    // off the queue until it is empty.
    void pump() {
        QApplication::processEvents();
        QMSG q{};
        while (WinPeekMsg(hab_, &q, NULLHANDLE, 0, 0, PM_REMOVE))
            WinDispatchMsg(hab_, &q);
    }

    HWND calendar_ = NULLHANDLE;
    QCalendarWidget* widget_ = nullptr;
    QTableView* view_ = nullptr;
};

// A new calendar shows today's month of the clock source, today marked.
TEST_F(CalendarTest, OpensOnTodaysMonth) {
    make();
    EXPECT_EQ(month(), 202405u);
    EXPECT_EQ(send(CALM_QUERYTODAY), 20240507u);
    EXPECT_EQ(widget_->dateTextFormat(QDate(2024, 5, 7)).fontWeight(), QFont::Bold);
    EXPECT_EQ(widget_->dateTextFormat(QDate(2024, 5, 7)).background().color(),
              widget_->palette().color(QPalette::Active, QPalette::Highlight));
    // The day after has no format of its own, so the mark is on today and has not spread to its
    // neighbour.
    EXPECT_TRUE(widget_->dateTextFormat(QDate(2024, 5, 8)).isEmpty());
    // create() has already emptied the log, so this shows that the queries above tell the owner
    // nothing.
    EXPECT_EQ(notes(), std::vector<Note>{});
}

// Weeks from Monday with ISO numbers in the United Kingdom: 29 April 2024 is
// the Monday of week 18.
TEST_F(CalendarTest, MayInTheUnitedKingdom) {
    make();
    EXPECT_EQ(row(0), "|Mon|Tue|Wed|Thu|Fri|Sat|Sun");
    EXPECT_EQ(row(1), "18|29|30|1|2|3|4|5");
    EXPECT_EQ(row(2), "19|6|7|8|9|10|11|12");
    // 31 May is a Friday, so the row is filled up with 1 and 2 June. The grid keeps its sixth row
    // even though that one lies wholly in June.
    EXPECT_EQ(row(5), "22|27|28|29|30|31|1|2");
    EXPECT_EQ(row(6), "23|3|4|5|6|7|8|9");
}

TEST_F(CalendarTest, SundayFirstInTheUnitedStates) {
    // Has to come before make(); the calendar takes its first weekday and names from the default
    // locale at creation.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    make();
    EXPECT_EQ(row(0), "|Sun|Mon|Tue|Wed|Thu|Fri|Sat");
    // A row's number is the ISO week of most of its days.
    EXPECT_EQ(row(1), "18|28|29|30|1|2|3|4");
    EXPECT_EQ(row(2), "19|5|6|7|8|9|10|11");
}

TEST_F(CalendarTest, GermanNamesFromMonday) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    make();
    EXPECT_EQ(row(0), "|Mo.|Di.|Mi.|Do.|Fr.|Sa.|So.");
    EXPECT_EQ(row(1), "18|29|30|1|2|3|4|5");
    EXPECT_EQ(widget_->locale().standaloneMonthName(5).toStdString(), "Mai");
}

// Messages step and set the month; each change is told once, with the month.
TEST_F(CalendarTest, MonthsByMessage) {
    make();
    // Accepted messages answer 1 and refused ones 0.
    EXPECT_EQ(send(CALM_STEPMONTHS, 1), 1u);
    EXPECT_EQ(month(), 202406u);
    // Crosses a year boundary backwards: twelve months from June 2024 give June 2023, and one more
    // gives May 2023.
    EXPECT_EQ(send(CALM_STEPMONTHS, -13), 1u);
    EXPECT_EQ(month(), 202305u);
    EXPECT_EQ(send(CALM_SETMONTH, 202412), 1u);
    // 1 December 2024 is a Sunday, so with weeks from Monday the first row holds six days of
    // November and a single one of December.
    EXPECT_EQ(row(1), "48|25|26|27|28|29|30|1");
    EXPECT_EQ(send(CALM_SETMONTH, 202413), 0u); // no such month: nothing moves
    // The month is valid here but 30 February is not, so the whole date has to be checked, not
    // just its month.
    EXPECT_EQ(send(CALM_SETTODAY, 20250230), 0u);
    EXPECT_EQ(month(), 202412u);
    // With mp2 zero, setting today also moves the grid to that day's month;
    // NewDayKeepsTheMonthShown passes TRUE to prevent it.
    EXPECT_EQ(send(CALM_SETTODAY, 20250101), 1u);
    EXPECT_EQ(month(), 202501u);
    // An ISO week belongs to the year of its Thursday. That is 2 January 2025 here, so the row
    // that starts on 30 December 2024 is week 1.
    EXPECT_EQ(row(1), "1|30|31|1|2|3|4|5");
    EXPECT_TRUE(widget_->dateTextFormat(QDate(2024, 5, 7)).isEmpty());
    EXPECT_EQ(widget_->dateTextFormat(QDate(2025, 1, 1)).fontWeight(), QFont::Bold);
    // Four accepted changes give four notes, and the two refused messages between them leave no
    // trace.
    EXPECT_EQ(notes(), (std::vector<Note>{changed(202406), changed(202305), changed(202412),
                                          changed(202501)}));
}

// A new day marked while another month is looked at leaves that month.
TEST_F(CalendarTest, NewDayKeepsTheMonthShown) {
    make();
    send(CALM_SETMONTH, 202409);
    // Throws away the note for September, so that the check further down sees only what the new
    // day causes.
    notes();
    // TRUE in mp2 asks to keep the month on show. send() has no mp2, so the message is written
    // out.
    EXPECT_EQ(
        LONGFROMMR(WinSendMsg(calendar_, CALM_SETTODAY, MPFROMLONG(20240508), MPFROMSHORT(TRUE))),
        1);
    EXPECT_EQ(month(), 202409u);
    EXPECT_EQ(send(CALM_QUERYTODAY), 20240508u);
    EXPECT_TRUE(widget_->dateTextFormat(QDate(2024, 5, 7)).isEmpty());
    EXPECT_EQ(widget_->dateTextFormat(QDate(2024, 5, 8)).fontWeight(), QFont::Bold);
    EXPECT_EQ(notes(), std::vector<Note>{});
    // Home follows the new today, not the month the calendar opened with.
    QTest::keyClick(view_, Qt::Key_Home);
    EXPECT_EQ(month(), 202405u);
}

// Page Up and Page Down step a month, Home comes back to today's.
TEST_F(CalendarTest, MonthsByKey) {
    make();
    view_->setFocus();
    QTest::keyClick(view_, Qt::Key_PageDown);
    EXPECT_EQ(month(), 202406u);
    QTest::keyClick(view_, Qt::Key_PageDown);
    QTest::keyClick(view_, Qt::Key_PageDown);
    EXPECT_EQ(month(), 202408u);
    QTest::keyClick(view_, Qt::Key_PageUp);
    EXPECT_EQ(month(), 202407u);
    // Home jumps from July to May in one change, so June is not told on the way back.
    QTest::keyClick(view_, Qt::Key_Home);
    EXPECT_EQ(month(), 202405u);
    EXPECT_EQ(notes(), (std::vector<Note>{changed(202406), changed(202407), changed(202408),
                                          changed(202407), changed(202405)}));
}

TEST_F(CalendarTest, MonthsByWheelAndButtons) {
    make();
    // An angle delta of 120 is one notch of a common wheel; negative means towards the user, which
    // steps one month forward.
    QWheelEvent down(QPointF(50, 50), view_->mapToGlobal(QPointF(50, 50)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_->viewport(), &down);
    EXPECT_EQ(month(), 202406u);
    // The buttons are reached by the object names QCalendarWidget gives its own children. The
    // asserts below stop the test if a Qt version names them otherwise.
    auto* next = widget_->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    auto* previous = widget_->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    previous->click();
    previous->click();
    EXPECT_EQ(month(), 202404u);
    next->click();
    EXPECT_EQ(month(), 202405u);
    EXPECT_EQ(notes(), (std::vector<Note>{changed(202406), changed(202405), changed(202404),
                                          changed(202405)}));
}

// A pop-up hides on Escape and tells its owner; it is not destroyed.
TEST_F(CalendarTest, PopupClosesOnEscape) {
    // create() would add WS_VISIBLE and make the owner the parent. A pop-up needs the desktop as
    // parent and owner_ only as owner, and this one starts hidden. widget_ and view_ stay null in
    // the pop-up tests.
    calendar_ = WinCreateWindow(HWND_DESKTOP, WC_CALENDAR, "", CALS_POPUP, 100, 100, 300, 220,
                                owner_, HWND_TOP, kId, nullptr, nullptr);
    ASSERT_NE(calendar_, NULLHANDLE);
    QWidget* window = pmx::windowWidget(calendar_);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowType(), Qt::Popup);
    WinShowWindow(calendar_, TRUE);
    pump();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(notes(), std::vector<Note>{});
    EXPECT_EQ(QApplication::activePopupWidget(), window);
    pmtest::log().clear();
    QTest::keyClick(window->findChild<QTableView*>(), Qt::Key_Escape);
    pump();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(WinIsWindowVisible(calendar_));
    EXPECT_EQ(notes(),
              (std::vector<Note>{control(kId, CALN_CLOSED, static_cast<LONG>(calendar_))}));
    // Closing only hides the window. Its handle stays valid until someone destroys it, here
    // TearDown.
    EXPECT_TRUE(WinIsWindow(hab_, calendar_));
}

// A press outside the pop-up closes it and goes nowhere else.
TEST_F(CalendarTest, PopupClosesOnAPressOutside) {
    calendar_ = WinCreateWindow(HWND_DESKTOP, WC_CALENDAR, "", CALS_POPUP | WS_VISIBLE, 100, 100,
                                300, 220, owner_, HWND_TOP, kId, nullptr, nullptr);
    ASSERT_NE(calendar_, NULLHANDLE);
    QWidget* window = pmx::windowWidget(calendar_);
    pump();
    pmtest::log().clear();
    // The point lies 20 pixels left of the window. An open Qt pop-up receives such presses itself,
    // in its own coordinates, so the press is aimed at the pop-up.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(-20, 40));
    pump();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(notes(),
              (std::vector<Note>{control(kId, CALN_CLOSED, static_cast<LONG>(calendar_))}));
}

TEST_F(CalendarTest, IdealSizeHoldsTheMonth) {
    make();
    // Width and height come back packed in one result, width in the low half and height in the
    // high half.
    const MRESULT r = WinSendMsg(calendar_, CALM_QUERYIDEALSIZE, MPVOID, MPVOID);
    EXPECT_EQ(SHORT1FROMMR(r), widget_->sizeHint().width());
    EXPECT_EQ(SHORT2FROMMR(r), widget_->sizeHint().height());
    // A lower bound, because the two checks above would also pass if the size hint were empty.
    EXPECT_GT(SHORT1FROMMR(r), 150);
}

} // namespace
} // namespace ctltest
