// What a menu window keeps beside its window record: its items.
#pragma once

#include "pm/os2def.h"

#include <string>
#include <vector>

class QMenu;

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
    // The Qt menu while the menu is popped up, else nullptr.
    QMenu* popup = nullptr;
};

} // namespace pm
