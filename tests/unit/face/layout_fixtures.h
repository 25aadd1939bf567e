// Settings and values shared by the layout tests.
#pragma once

#include "plugin/clock_data.h"
#include "values/display_values.h"

// 0x3F sets the low six bits, 0 to 5.
inline constexpr ULONG kAllFields = 0x3F;

inline ClockSettings Settings(ULONG appearance, LONG scale = 100, LONG hAlign = HALIGN_LEFT,
                              LONG vAlign = VALIGN_BOTTOM, LONG type = CLOCKTYPE_CLOCK) {
    // Initialised by position, so this order must match the members of ClockSettings; appearance
    // comes first as a parameter but last here.
    return ClockSettings{type, 15, -1, scale, hAlign, vAlign, appearance};
}

inline DisplayValues Values(LONG year, int month, int day, int hour, int minute, int second) {
    // Brace initialisation rejects narrowing from int, hence the casts; the year is already LONG.
    return DisplayValues{year,
                         static_cast<signed char>(month),
                         static_cast<signed char>(day),
                         static_cast<UCHAR>(hour),
                         static_cast<UCHAR>(minute),
                         static_cast<UCHAR>(second)};
}
