// The one record of the settings dialog: which block it edits and the
// settings it can restore. One dialog at a time, for the whole module.
#pragma once

#include "clock_contract/clock_block.h"

struct SettingsDialogState {
    ClockData* clockData;        // the block being edited; null when no dialog is open
    ClockSettings savedSettings; // as they were when the dialog opened
    HWND hwndDialog;             // the dialog that owns the two fields above
};

extern SettingsDialogState settingsDialogState;

// A settings dialog has taken a block and not yet ended.
bool SettingsDialogOpen();

// The block of the open dialog, or null when `hwnd` is not that dialog (a
// message before WM_INITDLG, after the end, or to another dialog).
ClockData* SettingsBlockOf(HWND hwnd);

// The dialog has ended: it edits nothing from now on.
void ForgetSettingsDialog(HWND hwnd);

// Called before `block` is freed: a dialog editing it is dismissed and lets
// go of it, so nothing reaches the block afterwards.
void ReleaseSettingsBlock(const ClockData* block);
