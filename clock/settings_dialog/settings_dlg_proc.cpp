/*
 * Runs the clock's settings dialog. WM_INITDLG records the block, the dialog and a copy of the
 * settings in settingsDialogState; later messages find the block again through SettingsBlockOf, so
 * a dialog that has ended gets none. Control notifications write straight into the block and ask
 * the clock to repaint, while Restore works from the copy. DID_CLOSE and WM_DESTROY both make the
 * module forget the dialog.
 */
#include "clock_contract/host_commands.h"
#include "clock_ids.h"
#include "color_choices.h"
#include "pm/pmwin.h"
#include "set_settings_controls.h"
#include "settings_dialog.h"
#include "settings_dialog_state.h"
#include "settings_handlers.h"

namespace {

// Rows are appended in table order, so an item's index in either list is also its ColorTable
// index; onColorList relies on this.
void fillColorLists(HWND hwnd) {
    const HWND back = WinWindowFromID(hwnd, DID_BACKCOLOR);
    const HWND fore = WinWindowFromID(hwnd, DID_FORECOLOR);
    for (const ColorTableRow& row : ColorTable) {
        WinSendMsg(back, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(row.name));
        WinSendMsg(fore, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(row.name));
    }
}

MRESULT onInitDlg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto* block = static_cast<ClockData*>(PVOIDFROMMP(mp2));
    // Without a block the dialog edits nothing; Close still ends it.
    if (block != nullptr) {
        settingsDialogState.clockData = block;
        settingsDialogState.hwndDialog = hwnd;
        // Copied before the controls are filled: a notification raised by the filling would
        // already find the block and could write to it.
        settingsDialogState.savedSettings = block->settings;
        fillColorLists(hwnd);
        SetSettingsControls(hwnd, block);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

MRESULT onControl(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    ClockData* block = SettingsBlockOf(hwnd);
    if (block == nullptr) return WinDefDlgProc(hwnd, msg, mp1, mp2);
    HandleSettingsControl(hwnd, block, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
    // Looked up again: a control's notification may have ended the dialog.
    if (ClockData* still = SettingsBlockOf(hwnd))
        WinPostMsg(still->hwndClock, UM_REDRAW, MPVOID, MPVOID);
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

MRESULT onCommand(HWND hwnd, MPARAM mp1) {
    switch (static_cast<SHORT>(SHORT1FROMMP(mp1))) {
    case DID_RESTORE:
        if (ClockData* block = SettingsBlockOf(hwnd)) RestoreSettings(hwnd, block);
        break;
    case DID_CLOSE:
        // Forgotten first, so a message that arrives during the dismissal finds no block.
        ForgetSettingsDialog(hwnd);
        WinDismissDlg(hwnd, 0);
        break;
    default: break; // DID_OK and DID_CANCEL (Escape, the system menu) keep it open
    }
    // WM_COMMAND never goes on to WinDefDlgProc, which would dismiss the dialog.
    return MRFROMLONG(0);
}

} // namespace

MRESULT EXPENTRY SettingsDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG: return onInitDlg(hwnd, msg, mp1, mp2);
    case WM_CONTROL: return onControl(hwnd, msg, mp1, mp2);
    case WM_COMMAND: return onCommand(hwnd, mp1);
    // Covers an end that did not come through DID_CLOSE.
    case WM_DESTROY: ForgetSettingsDialog(hwnd); break;
    default: break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
