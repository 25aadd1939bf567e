// The bar dialog's line about where the bar stands: on which monitor (and
// whether that is its own), docked or floating, whether its strip is kept
// free of windows, and whether its clocks are shown smaller than set.
#pragma once

#include "bar_config.h"

#include <QString>

namespace barhost {

struct PlacementState {
    QString own;   // the monitor named in the settings; empty: the primary
    QString shown; // the monitor the bar stands on
    DockEdge edge = DockEdge::Floating;
    bool inner = false;  // the edge borders another monitor
    bool shrunk = false; // the clocks are shown smaller than set
};

QString placementNote(const PlacementState& state);

} // namespace barhost
