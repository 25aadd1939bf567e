// Where a top-level window goes so that it lies inside an area of the desktop
// (the screen less the strips that docked bars reserve): moved as little as
// it takes; a window larger than the area keeps its top-left corner in it, so
// that its title bar can be reached.
#pragma once

#include "pm/os2def.h"
#include "pm/saturate_long.h"

#include <algorithm>
#include <cstdint>

namespace pm {

// pos: the window's lower-left corner, desktop coordinates (y up).
constexpr POINTL keepInside(POINTL pos, SIZEL size, const RECTL& area) {
    const std::int64_t x = std::max<std::int64_t>(
        std::min<std::int64_t>(pos.x, std::int64_t{area.xRight} - size.cx), area.xLeft);
    const std::int64_t y = std::min<std::int64_t>(std::max<std::int64_t>(pos.y, area.yBottom),
                                                  std::int64_t{area.yTop} - size.cy);
    return POINTL{SaturateToLong(x), SaturateToLong(y)};
}

} // namespace pm
