// A frame's system menu: a small button (FID_SYSMENU) whose menu holds Move
// and Close; its choices reach the frame as WM_SYSCOMMAND.
#pragma once

#include "pm/os2def.h"

namespace pm {
HWND createSystemMenu(HWND frame);
}
