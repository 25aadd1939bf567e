// The windows told when the screen's scale changes (pmx::watchScreenScale).
#pragma once

#include "pm/os2def.h"

namespace pm::qt {

// Replaces hwnd's message; msg 0 forgets hwnd.
void watchScale(HWND hwnd, ULONG msg);
// Posts each watcher its message with the scale in thousandths; forgets the
// windows that are gone.
void tellScaleWatchers(double scale);

} // namespace pm::qt
