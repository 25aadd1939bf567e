// What a clock shows, in words: the name a screen reader reads for it, and
// its tooltip. Pure: the reading is handed in. Dates are in the words of
// `locale` (the program's choice, time_locale.h); the C locale's are the
// ones below. The other words are English.
#pragma once

#include "pm/os2def.h"

#include "time_locale.h"

#include <QLocale>
#include <QString>

namespace barhost {

// The fields that `appearance` shows: "Tuesday 7 May 2024, 09:41:37" for all
// six (the weekday comes with a whole date), "09:41" for hour and minute,
// "7 May" for day and month.
QString spokenClock(const DATETIME& local, ULONG appearance,
                    const QLocale& locale = usedTimeLocale());

// The uptime as the display breaks the millisecond count down (months of the
// calendar from 1 January 2000, days, hours, minutes, seconds), for the units
// that `appearance` shows, from the first that is not zero: "3 days, 4 hours,
// 5 minutes, 6 seconds"; "0 seconds" when every unit shown is zero.
QString spokenUptime(ULONG milliseconds, ULONG appearance);

// "UTC+09:00", "UTC-03:30", "UTC+00:00".
QString spokenOffset(int offsetSeconds);

// The date in words: "Tuesday 7 May 2024"; the locale's long date in any
// other locale ("Dienstag, 7. Mai 2024", "Tuesday, May 7, 2024").
QString spokenFullDate(const DATETIME& local, const QLocale& locale = usedTimeLocale());

// The tooltip of a clock: its zone's name (and that it is the system's when
// no zone of its own is set) with the offset, then the full date.
QString clockToolTip(const QString& zoneName, bool systemZone, const DATETIME& local,
                     const QLocale& locale = usedTimeLocale());

} // namespace barhost
