// A menu described as data, and its binary menu template
// (pm/formats/menu_format.h).
#pragma once

#include "pm/os2def.h"

#include <string>
#include <vector>

namespace pmres {

struct MenuSpec;

struct MenuItemSpec {
    USHORT style = 0;
    USHORT attribute = 0;
    USHORT id = 0;
    std::string text;              // written for MIS_TEXT items
    std::vector<MenuSpec> submenu; // one entry for MIS_SUBMENU items
};

struct MenuSpec {
    USHORT codepage = 866;
    std::vector<MenuItemSpec> items;
};

// Throws std::invalid_argument when an item's style and data disagree and
// std::length_error when the template passes 64 KiB.
std::vector<BYTE> buildMenuTemplate(const MenuSpec& spec);

} // namespace pmres
