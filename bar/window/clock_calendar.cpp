/*
 * Keeps at most one calendar pop-up alive and remembers which clock and zone it belongs to. The
 * window handle is the state: while it is null, the other members mean nothing. Opening closes the
 * old pop-up first, then sets the day, asks for the ideal size and places the window.
 */
#include "clock_calendar.h"

#include "calendar_place.h"

#include "pm/pmwin.h"
#include "pm/pmx_clock.h"

namespace barhost {

namespace {

// Packs a date into decimal digits: 9 March 2024 gives 20240309.
LONG dateNumber(const DATETIME& d) {
    return d.year * 10000 + d.month * 100 + d.day;
}

} // namespace

void ClockCalendar::toggle(HWND owner, int index, const Place& place, const std::string& zone) {
    if (hwnd_ && index_ == index) {
        close();
        return;
    }
    open(owner, index, place, zone);
}

void ClockCalendar::open(HWND owner, int index, const Place& place, const std::string& zone) {
    close();
    // Created hidden at zero size, because the size is known only once the calendar answers the
    // query below.
    hwnd_ = WinCreateWindow(HWND_DESKTOP, WC_CALENDAR, "", CALS_POPUP, 0, 0, 0, 0, owner, HWND_TOP,
                            kCalendarId, nullptr, nullptr);
    if (!hwnd_) return;
    index_ = index;
    zone_ = zone;
    today_ = dateNumber(pmx::clockSource().localDateTime(zone));
    WinSendMsg(hwnd_, CALM_SETTODAY, MPFROMLONG(today_), MPVOID);
    const MRESULT ideal = WinSendMsg(hwnd_, CALM_QUERYIDEALSIZE, MPVOID, MPVOID);
    const SIZEL size{SHORT1FROMMR(ideal), SHORT2FROMMR(ideal)};
    const POINTL at = calendarPlace(place.clock, size, place.area, place.edge);
    WinSetWindowPos(hwnd_, HWND_TOP, at.x, at.y, size.cx, size.cy,
                    SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
}

void ClockCalendar::close() {
    if (!hwnd_) return;
    // Cleared before the destroy, so a call back into close() meanwhile returns at once.
    const HWND gone = hwnd_;
    hwnd_ = NULLHANDLE;
    index_ = -1;
    WinDestroyWindow(gone);
}

void ClockCalendar::keepToday() {
    if (!hwnd_) return;
    const LONG today = dateNumber(pmx::clockSource().localDateTime(zone_));
    if (today == today_) return;
    today_ = today;
    WinSendMsg(hwnd_, CALM_SETTODAY, MPFROMLONG(today), MPFROMSHORT(TRUE));
}

bool ClockCalendar::control(MPARAM mp1, MPARAM) {
    if (SHORT1FROMMP(mp1) != kCalendarId) return false;
    if (SHORT2FROMMP(mp1) == CALN_CLOSED) close();
    return true;
}

} // namespace barhost
