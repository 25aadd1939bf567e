// WC_CALENDAR: a month calendar on QCalendarWidget, for looking at dates, not
// choosing them. Weeks start on the locale's first day and carry their ISO
// numbers; month and weekday names are the locale's (the default QLocale,
// which the program sets from its environment). Today, once told, is marked
// in the highlight colours.
//
// Styles: CALS_POPUP for a top-level window shown as a pop-up: it takes the
// pointer and the keyboard while shown, and Escape or a click outside it
// hides it and tells the owner (CALN_CLOSED); the owner decides whether to
// destroy it.
//
// Messages (a date is year * 10000 + month * 100 + day, a month year * 100 +
// month): CALM_SETTODAY marks that date and shows its month, or with mp2
// TRUE keeps the month shown (FALSE for no such date); CALM_QUERYTODAY; CALM_SETMONTH,
// CALM_QUERYMONTH; CALM_STEPMONTHS (mp1 a signed count); CALM_QUERYIDEALSIZE, the size that shows
// the whole month, MRFROM2SHORT(cx, cy) in device pixels.
//
// Notifications (WM_CONTROL to the owner): CALN_MONTHCHANGED with mp2 the
// month now shown, whatever moved it (a message, the wheel, Page Up/Page Down,
// Home, the two buttons); CALN_CLOSED with mp2 the window.
//
// Keys, in the widget: Page Up and Page Down step a month, Home goes back to
// today's month, Escape hides a pop-up.
#include "ctl/control_util.h"
#include "ctl/standard_controls.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_qt.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextCharFormat>

namespace pm {

namespace {

struct CalendarState : ControlState {
    QCalendarWidget* calendar = nullptr;
    QDate today;
    QObject* filter = nullptr; // owned by the calendar
};

CalendarState* calendarOf(HWND hwnd) {
    return stateOf<CalendarState>(hwnd, WC_CALENDAR_ID);
}

QDate dateFromNumber(ULONG n) {
    return QDate(static_cast<int>(n / 10000), static_cast<int>(n / 100 % 100),
                 static_cast<int>(n % 100));
}

ULONG numberOfDate(QDate d) {
    return d.isValid() ? static_cast<ULONG>(d.year() * 10000 + d.month() * 100 + d.day()) : 0;
}

ULONG shownMonth(const QCalendarWidget* c) {
    return static_cast<ULONG>(c->yearShown() * 100 + c->monthShown());
}

void showMonthOf(CalendarState* st, QDate d) {
    SignalScope scope(st);
    st->calendar->setCurrentPage(d.year(), d.month());
}

void stepMonths(CalendarState* st, int months) {
    const QDate first(st->calendar->yearShown(), st->calendar->monthShown(), 1);
    showMonthOf(st, first.addMonths(months));
}

// Today in the highlight's colours: seen at a glance, and kept when the
// month changes (the widget's selection would follow the keys instead).
void markToday(CalendarState* st, QDate today) {
    QCalendarWidget* c = st->calendar;
    if (st->today.isValid()) c->setDateTextFormat(st->today, QTextCharFormat());
    st->today = today;
    QTextCharFormat mark;
    mark.setBackground(c->palette().brush(QPalette::Active, QPalette::Highlight));
    mark.setForeground(c->palette().brush(QPalette::Active, QPalette::HighlightedText));
    mark.setFontWeight(QFont::Bold);
    c->setDateTextFormat(today, mark);
    c->setSelectedDate(today); // the keyboard's cell too, not the machine's day of the month
}

void hidePopup(HWND hwnd) {
    if (QWidget* window = pmx::windowWidget(hwnd)) window->close();
}

// The keys a calendar answers itself, and the pop-up's ways out.
class CalendarFilter : public QObject {
  public:
    CalendarFilter(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        CalendarState* st = calendarOf(hwnd_);
        if (!st) return false;
        switch (e->type()) {
        case QEvent::KeyPress: return key(st, static_cast<QKeyEvent*>(e)->key());
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return pressOutside(watched, static_cast<QMouseEvent*>(e));
        case QEvent::Close:
            if (watched != pmx::windowWidget(hwnd_)) return false;
            // Qt hides the pop-up now, which ends its hold on the pointer; the
            // window's record and its owner hear of it from the queue.
            WinPostMsg(hwnd_, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, 0));
            return true;
        default: return false;
        }
    }

  private:
    bool key(CalendarState* st, int k) {
        switch (k) {
        case Qt::Key_PageUp: stepMonths(st, -1); return true;
        case Qt::Key_PageDown: stepMonths(st, 1); return true;
        case Qt::Key_Home:
            if (st->today.isValid()) showMonthOf(st, st->today);
            return true;
        case Qt::Key_Escape:
            if (!(controlStyle(hwnd_) & CALS_POPUP)) return false;
            hidePopup(hwnd_);
            return true;
        default: return false;
        }
    }
    // A press reaches a pop-up wherever it is: one outside it closes it, and
    // goes no further (a second click on what opened it must not open it again).
    bool pressOutside(QObject* watched, QMouseEvent* e) {
        QWidget* window = pmx::windowWidget(hwnd_);
        if (watched != window) return false;
        if (window->rect().contains(e->position().toPoint())) return false;
        hidePopup(hwnd_);
        return true;
    }

    HWND hwnd_;
};

// The window's text names the month shown, as a number: "2024-05".
void nameMonth(HWND hwnd, const QCalendarWidget* c) {
    const QString month = QStringLiteral("%1-%2")
                              .arg(c->yearShown(), 4, 10, QLatin1Char('0'))
                              .arg(c->monthShown(), 2, 10, QLatin1Char('0'));
    WinSetWindowText(hwnd, month.toLatin1().constData());
}

void notifyMonth(HWND hwnd) {
    if (CalendarState* st = calendarOf(hwnd)) {
        nameMonth(hwnd, st->calendar);
        SignalScope scope(st);
        notifyOwner(hwnd, CALN_MONTHCHANGED, MPFROMLONG(shownMonth(st->calendar)));
    }
}

void makePopup(HWND hwnd, CalendarState* st) {
    QWidget* window = pmx::windowWidget(hwnd);
    if (!window || !window->isWindow()) return;
    window->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_NoMouseReplay);
    window->installEventFilter(st->filter);
}

bool create(HWND hwnd) {
    if (!widgetsAvailable()) return false;
    auto* st = new CalendarState;
    auto* c = new QCalendarWidget;
    st->calendar = c;
    st->content = c;
    c->setLocale(QLocale());
    c->setFirstDayOfWeek(QLocale().firstDayOfWeek());
    c->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    c->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    c->setSelectionMode(QCalendarWidget::NoSelection);
    c->setGridVisible(false);
    // Until told otherwise, today is the system zone's.
    const DATETIME now = pmx::clockSource().localDateTime("");
    markToday(st, QDate(now.year, now.month, now.day));
    c->setCurrentPage(now.year, now.month);
    st->filter = new CalendarFilter(hwnd, c);
    c->installEventFilter(st->filter);
    if (auto* view = c->findChild<QTableView*>()) view->installEventFilter(st->filter);
    QObject::connect(c, &QCalendarWidget::currentPageChanged, c,
                     [hwnd](int, int) { notifyMonth(hwnd); });
    attachControl(hwnd, st);
    nameMonth(hwnd, c);
    if (controlStyle(hwnd) & CALS_POPUP) makePopup(hwnd, st);
    c->setFocus(); // the keys of a pop-up go to the month
    return true;
}

MRESULT idealSize(CalendarState* st) {
    const QSize hint = st->calendar->sizeHint();
    const QWidget* window = pmx::windowWidget(st->hwnd);
    const qreal dpr = window ? window->devicePixelRatioF() : 1.0;
    return MRFROM2SHORT(static_cast<USHORT>(hint.width() * dpr),
                        static_cast<USHORT>(hint.height() * dpr));
}

MRESULT calendarMessage(HWND hwnd, CalendarState* st, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case CALM_SETTODAY: {
        const QDate d = dateFromNumber(LONGFROMMP(mp1));
        if (!d.isValid()) return MRFROMLONG(FALSE);
        if (SHORT1FROMMP(mp2)) {
            // A new day while the calendar is open: the month looked at stays.
            const QSignalBlocker quiet(st->calendar);
            const QDate shown(st->calendar->yearShown(), st->calendar->monthShown(), 1);
            markToday(st, d);
            st->calendar->setCurrentPage(shown.year(), shown.month());
            return MRFROMLONG(TRUE);
        }
        markToday(st, d);
        showMonthOf(st, d);
        return MRFROMLONG(TRUE);
    }
    case CALM_QUERYTODAY: return MRFROMLONG(numberOfDate(st->today));
    case CALM_SETMONTH: {
        const ULONG n = LONGFROMMP(mp1);
        const QDate d = dateFromNumber(n * 100 + 1);
        if (!d.isValid()) return MRFROMLONG(FALSE);
        showMonthOf(st, d);
        return MRFROMLONG(TRUE);
    }
    case CALM_QUERYMONTH: return MRFROMLONG(shownMonth(st->calendar));
    case CALM_STEPMONTHS:
        stepMonths(st, static_cast<LONG>(LONGFROMMP(mp1)));
        return MRFROMLONG(TRUE);
    case CALM_QUERYIDEALSIZE: return idealSize(st);
    case WM_SYSCOMMAND:
        if (SHORT1FROMMP(mp1) != SC_CLOSE) break;
        WinShowWindow(hwnd, FALSE);
        notifyOwner(hwnd, CALN_CLOSED, MPFROMHWND(hwnd));
        return nullptr;
    case WM_ENABLE: st->content->setEnabled(SHORT1FROMMP(mp1) != 0); break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

MRESULT EXPENTRY CalendarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE: return MRFROMLONG(create(hwnd) ? FALSE : TRUE);
    case WM_DESTROY: detachControl(hwnd); return nullptr;
    }
    if (CalendarState* st = calendarOf(hwnd)) return calendarMessage(hwnd, st, msg, mp1, mp2);
    if (msg >= CALM_SETTODAY && msg <= CALM_QUERYIDEALSIZE) return MRFROMLONG(0);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace pm
