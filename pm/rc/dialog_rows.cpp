/*
 * Turns table rows into the item specs that the template builder takes, copying each field and
 * leaving className and children empty.
 */
#include "dialog_rows.h"

namespace pmres {

DialogItemSpec dialogControl(const DialogRow& row) {
    DialogItemSpec item;
    item.classId = row.classId;
    item.text = row.text;
    item.style = row.style;
    item.x = row.x;
    item.y = row.y;
    item.cx = row.cx;
    item.cy = row.cy;
    item.id = row.id;
    return item;
}

DialogItemSpec dialogFrame(const DialogRow& row, ULONG fcfFlags) {
    DialogItemSpec frame = dialogControl(row);
    // The frame's children are still empty here; the caller adds them, for instance from
    // dialogControls.
    frame.ctlData = frameCtlData(fcfFlags);
    return frame;
}

std::vector<DialogItemSpec> dialogControls(std::span<const DialogRow> rows) {
    std::vector<DialogItemSpec> items;
    items.reserve(rows.size());
    for (const DialogRow& row : rows)
        items.push_back(dialogControl(row));
    return items;
}

} // namespace pmres
