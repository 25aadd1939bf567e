// The six numbers a clock window shows, and where they come from.
#pragma once

#include "pm/os2def.h"

struct ShownValues {
    LONG year;
    signed char month;
    signed char day;
    UCHAR hour;
    UCHAR minute;
    UCHAR second;
};

// True and the record filled for CLOCKTYPE_CLOCK and CLOCKTYPE_UPTIME; false,
// with no clock read and the record untouched, for any other type.
bool GetDisplayValues(LONG displayType, ShownValues* values);

// Local date and time, all six fields from one reading of the clock so that a
// paint at midnight never shows yesterday's time with today's date.
void ReadClockValues(ShownValues* values);

// The fields of one clock reading; the hundredths are dropped.
ShownValues ClockValuesFromDateTime(const DATETIME& dt);

// Time since system start as elapsed calendar fields counted from 2000-01-01.
ShownValues ComputeUptimeValues(ULONG milliseconds);
