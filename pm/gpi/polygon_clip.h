// Clipping a closed figure to a rectangle before it is rasterised, so that
// coordinates anywhere in the 32-bit range reach the rasteriser as small,
// exact numbers.
#pragma once

#include "pm/os2def.h"

#include <vector>

namespace pm {

struct PointF {
    double x;
    double y;
};

// The part of the closed figure inside [x0, x1] x [y0, y1]. Edges outside are
// replaced by runs along the rectangle's sides, which leaves the even-odd and
// the nonzero coverage of every point inside the rectangle unchanged.
std::vector<PointF> clipFigure(const POINTL* points, std::size_t count, double x0, double y0,
                               double x1, double y1);

} // namespace pm
