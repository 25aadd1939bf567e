// Filling the settings dialog's controls from a clock's settings.
#pragma once

#include "clock_contract/clock_block.h"
#include "pm/os2def.h"

// Makes every control of the dialog show the seven settings of `data`.
void SetSettingsControls(HWND hwnd, ClockData* data);
