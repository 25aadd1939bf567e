// The month calendar of a clock: a pop-up of the PM layer's calendar class,
// opened beside the clock at today's date of the clock's zone. One at a time;
// the bar window owns it and hands on its notifications.
#pragma once

#include "bar_config.h"

#include "pm/os2def.h"

#include <string>

namespace barhost {

inline constexpr USHORT kCalendarId = 300;

class ClockCalendar {
  public:
    ClockCalendar() = default;
    ~ClockCalendar() { close(); }
    ClockCalendar(const ClockCalendar&) = delete;
    ClockCalendar& operator=(const ClockCalendar&) = delete;

    // Where a calendar goes: beside `clock` (desktop coordinates: the clock
    // with its caption), inside `area` (its monitor).
    struct Place {
        RECTL clock;
        RECTL area;
        DockEdge edge;
    };
    // Opens clock `index`'s calendar (closing another one's); closes it when
    // it is open for that clock already.
    void toggle(HWND owner, int index, const Place& place, const std::string& zone);
    void open(HWND owner, int index, const Place& place, const std::string& zone);
    void close();
    // After a tick: a new day of the clock's zone is marked (the month shown stays).
    void keepToday();
    // WM_CONTROL to the owner: true when it came from the calendar.
    bool control(MPARAM mp1, MPARAM mp2);

    HWND window() const { return hwnd_; }
    int clockIndex() const { return hwnd_ ? index_ : -1; }

  private:
    HWND hwnd_ = NULLHANDLE;
    int index_ = -1;
    std::string zone_;
    LONG today_ = 0;
};

} // namespace barhost
