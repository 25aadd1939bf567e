// WC_MENU: see menu_window.cpp.
#pragma once

#include "pm/os2def.h"

namespace pm {
MRESULT menuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
}
