// How a failure shows a bar's settings: its edge by name and each clock's
// size, zone and settings, not the bytes of the vectors and strings in them.
// In barhost, where gtest looks for the printer of a barhost type.
#pragma once

#include "bar_config.h"
#include "support/clock_printers.h"

#include <ostream>

namespace barhost {

inline void PrintTo(DockEdge edge, std::ostream* os) {
    *os << dockEdgeName(edge).toStdString();
}

inline void PrintTo(const ClockConfig& c, std::ostream* os) {
    *os << "{" << c.width << "x" << c.height << " zone \"" << c.timeZone.toStdString() << "\" ";
    if (!c.label.isEmpty()) *os << "label \"" << c.label.toStdString() << "\" ";
    ::PrintTo(c.settings, os);
    *os << "}";
}

inline void PrintTo(const BarConfig& b, std::ostream* os) {
    *os << "{edge ";
    PrintTo(b.edge, os);
    *os << (b.alwaysOnTop ? ", on top" : "");
    if (!b.monitor.isEmpty()) *os << ", on monitor \"" << b.monitor.toStdString() << "\"";
    *os << ", align " << barAlignName(b.align).toStdString() << (b.span ? ", spanning" : "");
    if (b.hasPosition) *os << ", at " << b.x << "," << b.y;
    *os << ", " << b.clocks.size() << " clocks:";
    for (const ClockConfig& c : b.clocks) {
        *os << " ";
        PrintTo(c, os);
    }
    if (!b.keptClocks.empty()) *os << "; kept:";
    for (const ClockConfig& c : b.keptClocks) {
        *os << " ";
        PrintTo(c, os);
    }
    *os << "}";
}

} // namespace barhost
