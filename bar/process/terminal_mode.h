// The terminal as the bar's screen: raw keys, no echo, hidden cursor, the
// alternate screen. Restored on every way out: normal return, exit(), and the
// signals that end the program (the handlers restore, then re-raise).
#pragma once

namespace barhost {

// False when stdin or stdout is not a terminal.
bool enterTerminalMode();
// Safe to call more than once and from a signal handler.
void leaveTerminalMode();
// Columns and rows of the terminal on stdout (80x24 when unknown).
void terminalSize(int* cols, int* rows);

} // namespace barhost
