// Settings and values shared by the layout tests.
#pragma once

#include "clock_contract/clock_block.h"
#include "shown_values.h"

// The low six bits, one for each date or time field a clock can show.
inline constexpr ULONG kAllFields = 0x3F;

// The fixed 15 and -1 are the background and foreground colours; the defaults give a bottom-left
// clock at scale 100.
inline ClockSettings Settings(ULONG appearance, LONG scale = 100, LONG hAlign = HALIGN_LEFT,
                              LONG vAlign = VALIGN_BOTTOM, LONG type = CLOCKTYPE_CLOCK) {
    return ClockSettings{type, 15, -1, scale, hAlign, vAlign, appearance};
}

// The casts are needed because brace initialization rejects narrowing from int.
inline ShownValues Values(LONG year, int month, int day, int hour, int minute, int second) {
    return ShownValues{year,
                       static_cast<signed char>(month),
                       static_cast<signed char>(day),
                       static_cast<UCHAR>(hour),
                       static_cast<UCHAR>(minute),
                       static_cast<UCHAR>(second)};
}
