// What a dialog frame keeps beside its window record: the frame's own
// procedure (under the dialog procedure) and the state of its modal loop.
#pragma once

#include "pm/os2def.h"

namespace pm {

// Lives on the stack of WinProcessDlg: it outlives the dialog if the dialog
// is destroyed inside its own loop.
struct DialogLoop {
    bool done = false;
    ULONG result = 0;
};

struct DialogState {
    PFNWP frameProc = nullptr;
    bool dismissed = false;
    ULONG result = 0;
    DialogLoop* loop = nullptr; // while WinProcessDlg runs
};

} // namespace pm
