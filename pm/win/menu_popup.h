// Showing a menu window's items as a Qt pop-up menu and running the modal
// loop until it closes.
#pragma once

#include "pm/os2def.h"

namespace pm {

struct Window;

// Where the menu goes: its lower-left corner at `at` (desktop coordinates)
// or, with `below`, its upper-left corner there.
struct PopupPlacement {
    POINTL at{};
    bool below = false;
    bool hConstrain = true;
    bool vConstrain = true;
    LONG activeId = -1; // item to show selected, -1 none
    // PU_MOUSEBUTTON1/PU_MOUSEBUTTON2 bits: the buttons that choose an item.
    // Neither bit: every button does.
    ULONG buttons = 0;
};

// Runs the pop-up; the chosen item's id is posted to `owner` (WM_COMMAND, or
// WM_SYSCOMMAND for a system menu). FALSE when the menu cannot pop up.
BOOL runPopup(HWND menu, HWND owner, const PopupPlacement& placement);

} // namespace pm
