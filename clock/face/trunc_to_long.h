// Float and wide-integer to LONG conversions that truncate toward zero and
// saturate at the ends of the 32-bit range instead of overflowing.
#pragma once

#include "pm/os2def.h"

#include <cmath>
#include <cstdint>
#include <limits>

inline LONG TruncToLong(double v) {
    constexpr double kMax = 2147483647.0;
    constexpr double kMin = -2147483648.0;
    if (std::isnan(v)) return 0;
    if (v >= kMax) return std::numeric_limits<LONG>::max();
    if (v <= kMin) return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(v);
}

inline LONG SaturateToLong(std::int64_t v) {
    if (v > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
    if (v < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(v);
}
