// The settings dialog: edits one clock window's settings in place, live.
#pragma once

#include "clock_contract/clock_block.h"
#include "pm/os2def.h"

MRESULT EXPENTRY SettingsDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
