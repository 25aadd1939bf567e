// Coordinates are 32-bit, but a sum of them need not be: windows may be placed
// anywhere in the 32-bit range. Such sums are made in 64 bits and brought back
// to the nearest 32-bit value, the way a point far off the desktop stays far off.
#pragma once

#include "pm/os2def.h"

#include <cstdint>
#include <limits>

namespace pm {

constexpr LONG saturate32(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<LONG>::min();
    constexpr std::int64_t hi = std::numeric_limits<LONG>::max();
    return static_cast<LONG>(v < lo ? lo : v > hi ? hi : v);
}

} // namespace pm
