/*
 * Puts dates, times, uptimes and zone offsets into words. The appearance bits choose which parts
 * are spoken, and parts that are not asked for leave no separator behind. The C locale gets the
 * English names in the tables here; other locales get Qt's names and date formats. The numbers of
 * times and uptimes, and the words around them, are the same in every locale.
 */
#include "clock_speech.h"

#include "clock_contract/clock_block.h"

#include <QDate>
#include <QStringList>

#include <array>

namespace barhost {

namespace {

// Indexed by DATETIME's weekday, where 0 is Sunday; QDate counts from Monday as 1, so the two must
// not be mixed.
constexpr std::array<const char*, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths{"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};

bool inC(const QLocale& locale) {
    return locale.language() == QLocale::C;
}

QString monthName(int month, const QLocale& locale) {
    // Guards the table below: month 13 is spoken as "month 13" instead of reading past the end.
    if (month < 1 || month > 12) return QStringLiteral("month %1").arg(month);
    return inC(locale) ? QLatin1String(kMonths[month - 1]) : locale.standaloneMonthName(month);
}

// Day and month: "7 May"; in another locale its month name after the day.
QString dayAndMonth(const DATETIME& d, const QLocale& locale) {
    const QDate date(d.year, d.month, d.day);
    // QDate formats an impossible date, such as 31 February, as an empty string, so such a date is
    // put together from its own numbers.
    if (inC(locale) || !date.isValid())
        return QStringLiteral("%1 %2").arg(d.day).arg(monthName(d.month, locale));
    return locale.toString(date, QStringLiteral("d MMMM"));
}

QString two(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString spokenDate(const DATETIME& d, ULONG a, const QLocale& locale) {
    const bool day = a & SHOW_DAY, month = a & SHOW_MONTH, year = a & SHOW_YEAR;
    // Only the full set brings the weekday with it. Day and year alone give "day 7 2024", the word
    // "day" telling the number from a time or a month.
    if (day && month && year) return spokenFullDate(d, locale);
    QStringList parts;
    if (day && month)
        parts << dayAndMonth(d, locale);
    else if (day)
        parts << QStringLiteral("day %1").arg(d.day);
    else if (month)
        parts << monthName(d.month, locale);
    if (year) parts << QString::number(d.year);
    return parts.join(QLatin1Char(' '));
}

QString spokenTime(const DATETIME& d, ULONG a) {
    const bool hour = a & SHOW_HOUR, minute = a & SHOW_MINUTE, second = a & SHOW_SECOND;
    // Digits with colons need both hour and minute, as in "09:05" or "09:05:07". Otherwise each
    // number is named, so hour and second alone give "hour 09, second 07" and cannot be taken for
    // hour and minute.
    if (hour && minute)
        return two(d.hours) + QLatin1Char(':') + two(d.minutes) +
               (second ? QLatin1Char(':') + two(d.seconds) : QString());
    QStringList parts;
    if (hour) parts << QStringLiteral("hour %1").arg(two(d.hours));
    if (minute) parts << QStringLiteral("minute %1").arg(two(d.minutes));
    if (second) parts << QStringLiteral("second %1").arg(two(d.seconds));
    return parts.join(QStringLiteral(", "));
}

QString count(ULONG n, const char* unit) {
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(unit)).arg(n == 1 ? "" : "s");
}

} // namespace

QString spokenFullDate(const DATETIME& d, const QLocale& locale) {
    const QDate date(d.year, d.month, d.day);
    if (!inC(locale) && date.isValid()) return locale.toString(date, QLocale::LongFormat);
    const QString weekday =
        d.weekday < kWeekdays.size() ? QLatin1String(kWeekdays[d.weekday]) : QString();
    const QString words =
        QStringLiteral("%1 %2 %3").arg(d.day).arg(monthName(d.month, locale)).arg(d.year);
    return weekday.isEmpty() ? words : weekday + QLatin1Char(' ') + words;
}

QString spokenClock(const DATETIME& local, ULONG appearance, const QLocale& locale) {
    QStringList parts;
    if (QString date = spokenDate(local, appearance, locale); !date.isEmpty()) parts << date;
    if (QString time = spokenTime(local, appearance); !time.isEmpty()) parts << time;
    return parts.join(QStringLiteral(", "));
}

// Splits the count into units, largest first, each holding what the larger ones leave, whether
// those are shown or not. With every bit set, 2941200000 ms is 34 days and 1 hour: "1 month, 3
// days, 1 hour, 0 minutes, 0 seconds". Zeros after the first spoken unit stay.
QString spokenUptime(ULONG milliseconds, ULONG appearance) {
    const ULONG s = milliseconds / 1000;
    const ULONG days = s / 86400;
    // The display counts January 2000 as a month only after its 31 days.
    const ULONG months = days < 31 ? 0 : 1;
    struct Unit {
        ULONG bit, value;
        const char* name;
    };
    const std::array<Unit, 6> units{{{SHOW_YEAR, 0, "year"},
                                     {SHOW_MONTH, months, "month"},
                                     {SHOW_DAY, days - months * 31, "day"},
                                     {SHOW_HOUR, s / 3600 % 24, "hour"},
                                     {SHOW_MINUTE, s / 60 % 60, "minute"},
                                     {SHOW_SECOND, s % 60, "second"}}};
    QStringList parts;
    const Unit* last = nullptr;
    for (const Unit& u : units) {
        if (!(appearance & u.bit)) continue;
        last = &u;
        if (parts.isEmpty() && u.value == 0) continue; // leading zeros say nothing
        parts << count(u.value, u.name);
    }
    // When every chosen unit is zero, the smallest of them is spoken, as in "0 seconds". With no
    // unit chosen, last is null and the text is empty.
    if (parts.isEmpty() && last) parts << count(0, last->name);
    return parts.join(QStringLiteral(", "));
}

QString spokenOffset(int offsetSeconds) {
    // The sign is taken off before dividing, so that hours and minutes both come out positive:
    // -12600 gives 210 minutes and "UTC-03:30".
    const int minutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
    return QStringLiteral("UTC%1%2:%3")
        .arg(offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(two(minutes / 60))
        .arg(two(minutes % 60));
}

QString clockToolTip(const QString& zoneName, bool systemZone, const DATETIME& local,
                     const QLocale& locale) {
    // DATETIME counts minutes west of UTC, spokenOffset() takes seconds east: -60 becomes 3600 and
    // reads "UTC+01:00".
    const int offset = -local.timezone * 60;
    const QString zone =
        systemZone ? QStringLiteral("%1, the system's zone").arg(zoneName) : zoneName;
    // One arg() call fills all three places at once, so a percent sign in a zone name is not taken
    // for a place to fill.
    return QStringLiteral("%1 (%2)\n%3")
        .arg(zone, spokenOffset(offset), spokenFullDate(local, locale));
}

} // namespace barhost
