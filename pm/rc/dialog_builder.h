// A dialog described as data, and its binary dialog template
// (pm/formats/dialog_format.h).
#pragma once

#include "pm/os2def.h"

#include <string>
#include <vector>

namespace pmres {

struct DialogItemSpec {
    ULONG classId = 0;     // a WC_*_ID value, or 0 for a class given by name
    std::string className; // used when classId is 0
    std::string text;
    ULONG style = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    USHORT id = 0;
    std::vector<BYTE> ctlData; // empty: none
    std::vector<DialogItemSpec> children;
};

struct DialogSpec {
    USHORT codepage = 866;
    USHORT status = 1;
    USHORT focusItem = 0xFFFF; // index of the item to focus, 0xFFFF none
    DialogItemSpec frame;
};

// Items in pre-order, then for each item in that order its class name (if
// named), its text and its control data. Throws std::length_error when the
// template would not fit the 16-bit offsets.
std::vector<BYTE> buildDialogTemplate(const DialogSpec& spec);

// Control data helpers.
std::vector<BYTE> frameCtlData(ULONG fcfFlags);
std::vector<BYTE> sliderCtlData(USHORT scale1Increments, USHORT scale1Spacing,
                                USHORT scale2Increments, USHORT scale2Spacing);

} // namespace pmres
