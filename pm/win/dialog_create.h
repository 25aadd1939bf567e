#pragma once

#include "pm/os2def.h"

#include <span>

namespace pm {
// A dialog from template bytes: created, WM_INITDLG sent, the initial focus
// set and, when the template asks for WS_VISIBLE, shown. NULLHANDLE for a
// malformed template or a control that cannot be created.
HWND createDialog(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, std::span<const BYTE> bytes,
                  PVOID pCreateParams);
} // namespace pm
