// Float to LONG: truncated toward zero and saturated at the ends of the
// 32-bit range instead of overflowing (wide integers: pm/saturate_long.h).
#pragma once

#include "pm/os2def.h"

#include <cmath>
#include <limits>

inline LONG TruncToLong(double v) {
    constexpr double kMax = 2147483647.0;
    constexpr double kMin = -2147483648.0;
    if (std::isnan(v)) return 0;
    if (v >= kMax) return std::numeric_limits<LONG>::max();
    if (v <= kMin) return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(v);
}
