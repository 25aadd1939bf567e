// What a bar's clock window says of itself beyond its pixels: to a screen
// reader, what it shows in words; as a tooltip, its zone and the full date.
#pragma once

#include "pm/os2def.h"

#include <QString>

namespace barhost {

// Hooks the texts below to the window (Qt driver only; nothing otherwise).
void describeClock(HWND clock);

// The texts, as they read now.
QString clockName(HWND clock);
QString clockDescription(HWND clock);
QString clockToolTipText(HWND clock);

} // namespace barhost
