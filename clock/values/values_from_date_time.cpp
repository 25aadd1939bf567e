/*
 * Copies the date and time fields of a DATETIME, widening the year and making month and day
 * signed.
 */
#include "shown_values.h"

ShownValues ClockValuesFromDateTime(const DATETIME& dt) {
    ShownValues v{};
    v.year = static_cast<LONG>(static_cast<ULONG>(dt.year));
    v.month = static_cast<signed char>(dt.month);
    v.day = static_cast<signed char>(dt.day);
    v.hour = dt.hours;
    v.minute = dt.minutes;
    v.second = dt.seconds;
    return v;
}
