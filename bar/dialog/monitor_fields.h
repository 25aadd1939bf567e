// The bar dialog's monitor group: which monitor the bar stands on, where along
// its edge, whether it fills the edge, and a line that says what that gives
// (docked with its strip kept free or not, the clocks shown smaller).
#pragma once

#include "bar_editor.h"

#include "pm/os2def.h"

namespace barhost {

void fillMonitorFields(HWND dlg, BarEditor& editor);
// A change in one of the group's controls, applied; false for any other control.
bool monitorControl(HWND dlg, BarEditor& editor, USHORT id, USHORT code);
// The line under the group, as things are now: after any change in the dialog.
void showPlacementNote(HWND dlg, BarEditor& editor);

} // namespace barhost
