// The bar drawn in the terminal: the clock windows' images side by side,
// scaled to fit, as half-block cells; redrawn after every tick and when the
// terminal is resized; q quits.
#pragma once

#include "bar_window.h"

namespace barhost {

// Runs the PM loop with the bar shown in the terminal. Returns the exit status.
int runTerminalView(BarWindow& bar, HAB hab);

} // namespace barhost
