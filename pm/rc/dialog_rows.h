// A dialog written as a table: one row per control, in template order (which
// sets groups and tabbing), each a predefined class with its text, style and
// rectangle in dialog units.
#pragma once

#include "dialog_builder.h"
#include "pm/os2def.h"

#include <span>
#include <vector>

namespace pmres {

struct DialogRow {
    USHORT id;
    ULONG classId; // a WC_*_ID value
    const char* text;
    ULONG style;
    SHORT x, y, cx, cy;
};

// The item of one row, without control data or children.
DialogItemSpec dialogControl(const DialogRow& row);

// A dialog's frame from its row, with the frame control data for fcfFlags.
DialogItemSpec dialogFrame(const DialogRow& row, ULONG fcfFlags);

// The items of the rows, in their order.
std::vector<DialogItemSpec> dialogControls(std::span<const DialogRow> rows);

} // namespace pmres
