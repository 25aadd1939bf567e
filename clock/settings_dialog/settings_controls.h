// Small helpers that reach one control of the settings dialog by its id.
#pragma once

#include "pm/os2def.h"

#include <cstdio>

// The slider's arm position as an increment number.
LONG QuerySliderArm(HWND hwndDlg);
void SetSliderArm(HWND hwndDlg, LONG increment);

// scalePercent as the field shows it: "%lu" of the 32-bit word.
void SetScaleText(HWND hwndDlg, LONG scalePercent);

// A list's selected item, negative for none.
LONG QueryListSelection(HWND hwndDlg, ULONG idList);
