// The clock window's procedure.
#pragma once

#include "pm/os2def.h"

MRESULT EXPENTRY ClockWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
