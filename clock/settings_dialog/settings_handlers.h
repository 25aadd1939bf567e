// What the settings dialog does for one control notification and for Restore.
#pragma once

#include "clock_contract/clock_block.h"

// Writes the value that control `id` now shows into the block, when it is one
// the dialog accepts; everything else is ignored.
void HandleSettingsControl(HWND hwnd, ClockData* block, USHORT id, USHORT code);

// Puts back the settings of the opening and shows them.
void RestoreSettings(HWND hwnd, ClockData* block);
