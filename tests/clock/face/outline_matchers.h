// Shared helpers for comparing vertex lists.
#pragma once

#include "pm/os2def.h"

#include <ostream>
#include <vector>

// The defaulted comparison lets whole vectors of points be compared with EXPECT_EQ.
struct Pt {
    LONG x, y;
    bool operator==(const Pt&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pt& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

// Copies just the first count entries, so slots past an outline's used vertices don't affect a
// comparison.
template <typename Points> std::vector<Pt> ToPts(const Points& points, std::size_t count) {
    std::vector<Pt> out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back({points[i].x, points[i].y});
    return out;
}
