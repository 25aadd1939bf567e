// Laying and filling paths in tests.
#pragma once

#include "pm/pm.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace gpitest {

// Moves to the first point and lines to the rest, inside an open path.
inline void layFigure(HPS hps, std::initializer_list<POINTL> points) {
    bool first = true;
    for (POINTL p : points) {
        if (first)
            GpiMove(hps, &p);
        else
            GpiLine(hps, &p);
        first = false;
    }
}

// One path of the given figures, filled with `options`.
inline LONG fillFigures(HPS hps, std::initializer_list<std::initializer_list<POINTL>> figures,
                        LONG options = FPATH_ALTERNATE) {
    GpiBeginPath(hps, 1);
    for (auto f : figures)
        layFigure(hps, f);
    GpiEndPath(hps);
    return GpiFillPath(hps, 1, options);
}

inline std::string pointsText(const std::vector<POINTL>& points) {
    std::ostringstream out;
    for (const POINTL& p : points)
        out << '(' << p.x << ", " << p.y << ") ";
    return out.str();
}

} // namespace gpitest
