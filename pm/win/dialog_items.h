// A dialog's items in their order (the frame's children from the top of the
// z-order: template order), their groups and the keyboard's way through them.
// The frame's own parts (title bar, system menu) are not items.
#pragma once

#include "pm/os2def.h"

#include <vector>

namespace pm {

std::vector<HWND> dialogItems(HWND dlg);
// The item that is `hwnd` or holds it, or NULLHANDLE.
HWND itemHolding(HWND dlg, HWND hwnd);
// Visible and enabled, and not a static text or group box.
bool canTakeFocus(HWND item);
bool isRadioButton(HWND item);
bool isButton(HWND item);
bool isPushButton(HWND item);
bool isStatic(HWND item);
// The next (or previous) enabled visible WS_TABSTOP item after `from`,
// wrapping; `from` NULLHANDLE starts at the ends. NULLHANDLE when none.
HWND nextTabItem(HWND dlg, HWND from, bool backward);
// The next (or previous) item of `from`'s group that can take the focus,
// wrapping within the group.
HWND nextGroupItem(HWND dlg, HWND from, bool backward);
// The default push button (BS_DEFAULT), or NULLHANDLE.
HWND defaultPushButton(HWND dlg);
// The item whose text has the mnemonic `ch` (lower case), or NULLHANDLE.
HWND mnemonicItem(HWND dlg, char ch);
// The first item after `item` that can take the focus (a label's control).
HWND itemAfter(HWND dlg, HWND item);

} // namespace pm
