// The outline of one segment in device pixels, computed afresh for every
// origin, unit and inset; DrawSegment lays it as a path.
#pragma once

#include "pm/os2def.h"

#include <cstddef>

// At most six vertices plus the explicit return to the first.
struct SegmentOutline {
    POINTL points[7];
    std::size_t count;
};

// Even thickness from the unit, halved for a segment with two sides so that
// its total thickness matches a one-sided bar.
LONG SegmentThickness(float unit, bool twoSided);

// Empty (count 0) for a segment number outside the table.
SegmentOutline ComputeSegmentOutline(const POINTL& origin, float unit, LONG segment, LONG inset);
