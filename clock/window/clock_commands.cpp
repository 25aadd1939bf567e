#include "clock_class.h"
#include "clock_contract/host_commands.h"
#include "clock_ids.h"
#include "module_state.h"
#include "pm/pmwin.h"
#include "settings_dialog.h"
#include "settings_dialog_state.h"

static_assert(IDM_CLOCK_SETTINGS == CLOCKCMD_SETTINGS, "the host opens a clock's dialog with it");

namespace {

// Posted, not sent: the window does not wait for the host.
void postToHost(HWND hwnd, USHORT command) {
    WinPostMsg(WinQueryWindow(hwnd, QW_PARENT), WM_COMMAND, MPFROMSHORT(command), MPVOID);
}

// The open dialog comes to the front, shown and active: it may be behind
// other windows or minimised, and asking again must show it.
void bringSettingsForward() {
    WinSetWindowPos(settingsDialogState.hwndDialog, HWND_TOP, 0, 0, 0, 0,
                    SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
}

void openSettings(ClockData* block, HWND hwndOwner) {
    if (block == nullptr) return;
    // One dialog at a time: its record holds a single block.
    if (SettingsDialogOpen()) {
        bringSettingsForward();
        return;
    }
    WinDlgBox(HWND_DESKTOP, hwndOwner, SettingsDlgProc, hmodPlugin, ID_CLOCK_DIALOG, block);
    // The block may be gone by now (the window destroyed while the dialog ran).
}

} // namespace

MRESULT ClockCommand(HWND hwnd, ClockData* block, MPARAM mp1, MPARAM mp2) {
    switch (static_cast<SHORT>(SHORT1FROMMP(mp1))) {
    case CMD_CLOCK_SETTINGS: openSettings(block, HWNDFROMMP(mp2)); break;
    case IDM_HOST_SETTINGS: postToHost(hwnd, HOSTCMD_SETTINGS); break;
    case IDM_CLOCK_SETTINGS:
        // Opened from the queue, once the menu's own loop has ended.
        WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(CMD_CLOCK_SETTINGS), MPFROMHWND(hwnd));
        break;
    case IDM_HOST_EXIT: postToHost(hwnd, HOSTCMD_EXIT); break;
    default: break;
    }
    return MRFROMLONG(0);
}
