#include "settings_dialog_state.h"

#include "pm/pmwin.h"

// Plain zero-initialised data: nothing runs when the module is loaded.
constinit SettingsDialogState settingsDialogState = {};

bool SettingsDialogOpen() {
    return settingsDialogState.hwndDialog != NULLHANDLE;
}

ClockData* SettingsBlockOf(HWND hwnd) {
    if (hwnd == NULLHANDLE || hwnd != settingsDialogState.hwndDialog) return nullptr;
    return settingsDialogState.clockData;
}

void ForgetSettingsDialog(HWND hwnd) {
    if (hwnd == NULLHANDLE || hwnd != settingsDialogState.hwndDialog) return;
    settingsDialogState.clockData = nullptr;
    settingsDialogState.hwndDialog = NULLHANDLE;
}

void ReleaseSettingsBlock(const ClockData* block) {
    if (block == nullptr || settingsDialogState.clockData != block) return;
    const HWND hwndDialog = settingsDialogState.hwndDialog;
    settingsDialogState.clockData = nullptr;
    settingsDialogState.hwndDialog = NULLHANDLE;
    // Ends the modal loop; WinDlgBox then destroys the dialog on its way out.
    if (hwndDialog != NULLHANDLE) WinDismissDlg(hwndDialog, 0);
}
