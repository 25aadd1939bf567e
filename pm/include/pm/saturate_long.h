// Coordinates are 32-bit LONGs, but a sum or difference of them need not fit:
// windows and rectangles may lie anywhere in the 32-bit range. Such sums are
// made in 64 bits and brought back to the nearest LONG, so that a point far off
// the desktop stays far off instead of wrapping round. Plain arithmetic, not a
// call of the layer: the window core and the programs on it use the one helper.
#pragma once

#include "os2def.h"

#include <cstdint>
#include <limits>

constexpr LONG SaturateToLong(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<LONG>::min();
    constexpr std::int64_t hi = std::numeric_limits<LONG>::max();
    return static_cast<LONG>(v < lo ? lo : v > hi ? hi : v);
}
