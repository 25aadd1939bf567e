// Reads a binary menu template into its items. Menu creation works from the
// result; malformed templates are refused with a reason, without reading
// outside the given bytes.
#pragma once

#include "pm/os2def.h"

#include <span>
#include <string>
#include <vector>

namespace pm {

struct MenuTemplate;

struct MenuTemplateItem {
    USHORT style = 0;
    USHORT attribute = 0;
    USHORT id = 0;
    std::string text;                  // MIS_TEXT items only
    std::vector<MenuTemplate> submenu; // one entry for MIS_SUBMENU items
};

struct MenuTemplate {
    USHORT version = 0;
    USHORT codepage = 0;
    std::vector<MenuTemplateItem> items;
};

bool parseMenuTemplate(std::span<const BYTE> bytes, MenuTemplate* out, std::string* error);

} // namespace pm
