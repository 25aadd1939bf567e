// The dialog keyboard interface, run by WinDefDlgProc for WM_CHAR.
#pragma once

#include "pm/os2def.h"

namespace pm {
// TRUE when the key was a dialog key and has been acted on, else FALSE.
BOOL dialogChar(HWND dlg, MPARAM mp1, MPARAM mp2);
// Posts WM_COMMAND(id, MPFROM2SHORT(source, fPointer)) to the dialog.
void postDialogCommand(HWND dlg, USHORT id, USHORT source, BOOL pointer);
} // namespace pm
