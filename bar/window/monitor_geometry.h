// The bar on a desktop of several monitors: which monitor it stands on,
// where along that monitor's edge, what its strut reserves, and where a
// floating bar's grip may go. Desktop device pixels with y upward; a strut is
// in the window system's pixels (y down from the root's top).
#pragma once

#include "bar_config.h"
#include "bar_layout.h"
#include "monitors.h"

#include "pm/os2def.h"

#include <array>
#include <cstdint>
#include <vector>

namespace barhost {

using Strut = std::array<std::uint32_t, 12>;

// A part of an edge, counted from the edge's start (left, or top at a side).
struct Run {
    LONG from;
    LONG to; // one past the last pixel
};

// The named monitor; without one of that name (or with no name) the primary,
// else the first. Null only when there is no monitor at all.
const Monitor* chooseMonitor(const std::vector<Monitor>& monitors, const QString& name);
// The monitor that holds `point`, or null.
const Monitor* monitorHolding(const std::vector<Monitor>& monitors, POINTL point);

// True when another monitor lies between this monitor's edge and the root's:
// a strut there, counted from the root's edge, would take that monitor's strip too.
bool isInnerEdge(const std::vector<Monitor>& monitors, const Monitor& on, DockEdge edge);

// The edge's length: a monitor's width at the top and bottom, its height at the sides.
LONG edgeLength(const RECTL& monitor, DockEdge edge);
// The parts of this monitor's edge that other docks' struts already reserve,
// in order; overlapping ones joined.
std::vector<Run> takenRuns(const std::vector<Strut>& struts, DockEdge edge, const RECTL& monitor,
                           const RECTL& root);
// Where a bar `length` long starts on an edge `edgeLength` long: where `align`
// puts it when that part is free, else the free place nearest to it; where
// `align` puts it when no place is free.
LONG startOnEdge(LONG length, LONG edgeLength, BarAlign align, const std::vector<Run>& taken);
// The bar's lower-left corner when it starts `along` from the edge's start.
POINTL dockedCorner(DockEdge edge, const RECTL& monitor, SIZEL bar, LONG along);

// _NET_WM_STRUT_PARTIAL of a bar at `pos` docked at `edge` of `monitor`:
// the bar's strip from the root's edge, and along the edge only what lies on
// the monitor. All zero when floating or at an inner edge.
Strut monitorStrut(DockEdge edge, POINTL pos, SIZEL bar, const RECTL& monitor, const RECTL& root,
                   bool inner);

// The bar stretched to `length` along its edge, its clocks where `align`
// puts them and its grip still at its start.
void spanBar(BarGeometry& g, LONG length, BarAlign align);

// The nearest place to `pos` that leaves the grip whole on one of the
// monitors: `pos` itself when it does already.
POINTL keepGripOnMonitors(POINTL pos, const BarGeometry& g, const std::vector<RECTL>& monitors);

} // namespace barhost
