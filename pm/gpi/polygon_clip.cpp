#include "gpi/polygon_clip.h"

#include <algorithm>

namespace pm {
namespace {

// One side of the clip rectangle: a point is inside when sign * (coord - limit) <= 0.
struct Side {
    bool vertical; // compares x (true) or y (false)
    double limit;
    double sign;
    bool inside(const PointF& p) const { return sign * ((vertical ? p.x : p.y) - limit) <= 0; }
    PointF cross(const PointF& a, const PointF& b) const {
        if (vertical) {
            double t = (limit - a.x) / (b.x - a.x);
            return {limit, a.y + t * (b.y - a.y)};
        }
        double t = (limit - a.y) / (b.y - a.y);
        return {a.x + t * (b.x - a.x), limit};
    }
};

std::vector<PointF> clipAgainst(const std::vector<PointF>& in, const Side& side) {
    std::vector<PointF> out;
    if (in.empty()) return out;
    out.reserve(in.size() + 4);
    PointF prev = in.back();
    bool prevInside = side.inside(prev);
    for (const PointF& cur : in) {
        bool curInside = side.inside(cur);
        if (curInside != prevInside) out.push_back(side.cross(prev, cur));
        if (curInside) out.push_back(cur);
        prev = cur;
        prevInside = curInside;
    }
    return out;
}

} // namespace

std::vector<PointF> clipFigure(const POINTL* points, std::size_t count, double x0, double y0,
                               double x1, double y1) {
    std::vector<PointF> poly;
    poly.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        poly.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
    const Side sides[] = {{true, x0, -1}, {true, x1, 1}, {false, y0, -1}, {false, y1, 1}};
    for (const Side& s : sides) {
        // Most figures lie wholly inside, and a side that cuts nothing leaves them as they are.
        if (std::all_of(poly.begin(), poly.end(), [&](const PointF& p) { return s.inside(p); }))
            continue;
        poly = clipAgainst(poly, s);
    }
    return poly;
}

} // namespace pm
