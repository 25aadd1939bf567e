// barhost snapshot: one clock window of the plug-in, painted headless at a
// fixed time and written as PNG (its pixels) or SVG (its recorded fills).
#pragma once

#include "command_line.h"

namespace barhost {

// Returns the exit status: 0, 1 (plug-in not loaded) or 2 (output not written, or
// a local --at that the system's zone skips).
// Expects the offscreen platform chosen already (before WinInitialize).
int runSnapshot(const SnapshotOptions& options);

} // namespace barhost
