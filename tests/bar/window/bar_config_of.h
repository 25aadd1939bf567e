// A bar's settings with clocks of the given sizes at an edge, the rest as a
// new bar has them: what the tests of the bar's geometry start from.
#pragma once

#include "bar_config.h"

#include <initializer_list>
#include <utility>

namespace bartest {

inline barhost::BarConfig barOf(barhost::DockEdge edge,
                                std::initializer_list<std::pair<LONG, LONG>> sizes) {
    barhost::BarConfig c;
    c.edge = edge;
    c.clocks.clear();
    for (auto [w, h] : sizes) {
        barhost::ClockConfig clock;
        clock.width = w;
        clock.height = h;
        c.clocks.push_back(clock);
    }
    return c;
}

} // namespace bartest
