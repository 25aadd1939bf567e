// The bar's own settings dialog: number of clocks, each clock's size, docked
// edge or floating, always on top. Runs modally with WinDlgBox.
#pragma once

#include "bar_editor.h"

#include "pm/os2def.h"

namespace barhost {

// The dialog template comes from hmod's resources (NULLHANDLE: the program's own).
ULONG runHostDialog(HWND owner, HMODULE hmod, BarEditor* editor);

MRESULT HostDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace barhost
