// A menu window's items popped up by the driver, and the modal loop that runs
// until the pop-up closes.
#pragma once

#include "driver/driver.h"
#include "pm/os2def.h"

namespace pm {

// Runs the pop-up; the chosen item's id is posted to `owner` (WM_COMMAND, or
// WM_SYSCOMMAND for a system menu). FALSE when the menu cannot pop up.
BOOL runPopup(HWND menu, HWND owner, const PopupPlacement& placement);

} // namespace pm
