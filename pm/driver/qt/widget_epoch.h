// A count that moves whenever a widget may have been shown, hidden, moved,
// resized, restacked, reparented, made native, exposed or activated, or a
// screen changed: whatever the idle tick works out from the widget tree (where
// a window's pixels go, whether anything is active) stays true while the
// count stays the same, and the tick need not walk Qt's widgets to know it.
#pragma once

#include <cstdint>

namespace pm::qt {

// Starts watching the application's events (once per application).
void watchWidgetChanges();
std::uint64_t widgetEpoch();

} // namespace pm::qt
