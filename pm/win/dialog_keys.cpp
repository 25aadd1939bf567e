// Tab and Shift+Tab walk the WS_TABSTOP items; arrows move within a group
// (checking a radio button they land on); Alt+letter, or a plain letter that
// no control took, picks the item with that mnemonic (a label hands the focus
// on to the control after it; a button is clicked); Enter is the command of
// the push button that has the focus, else of the default push button, else
// DID_OK; Escape is DID_CANCEL.
#include "win/dialog_keys.h"

#include "pm/pmwin.h"
#include "win/dialog_items.h"

#include <cctype>

namespace pm {

namespace {

HWND focusItem(HWND dlg) {
    return itemHolding(dlg, WinQueryFocus(HWND_DESKTOP));
}

BOOL focusTo(HWND item) {
    if (item) WinSetFocus(HWND_DESKTOP, item);
    return TRUE;
}

BOOL arrow(HWND dlg, bool backward) {
    const HWND from = focusItem(dlg);
    const HWND to = from ? nextGroupItem(dlg, from, backward) : NULLHANDLE;
    if (!to) return TRUE;
    WinSetFocus(HWND_DESKTOP, to);
    if (isRadioButton(to)) WinSendMsg(to, BM_CLICK, MPFROMLONG(TRUE), nullptr);
    return TRUE;
}

// A push button with the focus is the default while it has it.
HWND enterButton(HWND dlg) {
    const HWND focus = focusItem(dlg);
    if (focus && isPushButton(focus) && canTakeFocus(focus)) return focus;
    return defaultPushButton(dlg);
}

BOOL enter(HWND dlg) {
    if (HWND button = enterButton(dlg)) {
        postDialogCommand(dlg, static_cast<USHORT>(WinQueryWindowUShort(button, QWS_ID)),
                          CMDSRC_PUSHBUTTON, FALSE);
    } else {
        postDialogCommand(dlg, DID_OK, CMDSRC_OTHER, FALSE);
    }
    return TRUE;
}

BOOL mnemonic(HWND dlg, char ch) {
    const HWND item =
        mnemonicItem(dlg, static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    if (!item) return FALSE;
    if (isStatic(item)) return focusTo(itemAfter(dlg, item));
    WinSetFocus(HWND_DESKTOP, item);
    if (isButton(item)) WinSendMsg(item, BM_CLICK, MPFROMLONG(FALSE), nullptr);
    return TRUE;
}

} // namespace

void postDialogCommand(HWND dlg, USHORT id, USHORT source, BOOL pointer) {
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(source, pointer));
}

BOOL dialogChar(HWND dlg, MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    if (flags & KC_KEYUP) return FALSE;
    const USHORT ch = SHORT1FROMMP(mp2);
    const USHORT vk = SHORT2FROMMP(mp2);
    const bool alt = flags & KC_ALT, ctrl = flags & KC_CTRL;
    if ((flags & KC_VIRTUALKEY) && !alt && !ctrl) {
        switch (vk) {
        case VK_TAB: return focusTo(nextTabItem(dlg, focusItem(dlg), flags & KC_SHIFT));
        case VK_BACKTAB: return focusTo(nextTabItem(dlg, focusItem(dlg), true));
        case VK_LEFT:
        case VK_UP: return arrow(dlg, true);
        case VK_RIGHT:
        case VK_DOWN: return arrow(dlg, false);
        case VK_NEWLINE:
        case VK_ENTER: return enter(dlg);
        case VK_ESC: postDialogCommand(dlg, DID_CANCEL, CMDSRC_OTHER, FALSE); return TRUE;
        default: break;
        }
    }
    if ((flags & KC_CHAR) && !ctrl && ch < 0x80 && std::isalnum(ch))
        return mnemonic(dlg, static_cast<char>(ch));
    return FALSE;
}

} // namespace pm
