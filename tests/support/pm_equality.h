// Equality of the PM layer's plain structures, for EXPECT_EQ and containers
// of them; the printers are in pm_printers.h.
#pragma once

#include "pm/os2def.h"

inline bool operator==(const RECTL& a, const RECTL& b) {
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

inline bool operator==(const POINTL& a, const POINTL& b) {
    return a.x == b.x && a.y == b.y;
}
