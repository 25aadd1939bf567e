// Reads a binary dialog template (a header and DLGTITEM entries) into a tree
// of items. Dialog creation works from the tree; malformed templates are
// refused here with a reason, without reading outside the given bytes.
#pragma once

#include "pm/os2def.h"

#include <span>
#include <string>
#include <vector>

namespace pm {

struct DlgTemplateItem {
    USHORT status = 0;
    ULONG classId = 0;     // WC_*_ID of a predefined class, 0 when named
    std::string className; // the class's name when classId is 0
    std::string text;
    ULONG style = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0; // dialog units, lower-left origin
    USHORT id = 0;
    bool hasCtlData = false;
    std::vector<BYTE> ctlData;
    std::vector<DlgTemplateItem> children;
};

struct DlgTemplate {
    USHORT type = 0;
    USHORT codepage = 0;
    USHORT status = 0;
    USHORT focusItem = 0xFFFF; // pre-order index of the item to focus, 0xFFFF none
    DlgTemplateItem root;      // the frame
    std::size_t itemCount = 0; // the root and all its descendants
};

// True and *out filled when the bytes hold a well-formed template; false and
// a reason in *error otherwise. Bytes beyond the template's own size are
// ignored.
bool parseDlgTemplate(std::span<const BYTE> bytes, DlgTemplate* out, std::string* error);

} // namespace pm
