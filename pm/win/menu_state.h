// What a menu window keeps beside its window record: its items.
#pragma once

#include "pm/os2def.h"

#include <string>
#include <vector>

namespace pm {

struct MenuItem {
    USHORT style = 0;
    USHORT attribute = 0;
    USHORT id = 0;
    std::string text; // with `~` before the mnemonic
};

struct MenuState {
    std::vector<MenuItem> items;
    // A frame's system menu: choices arrive as WM_SYSCOMMAND, not WM_COMMAND.
    bool system = false;
    // True while the driver shows the items as a pop-up menu.
    bool popupOpen = false;
};

} // namespace pm
