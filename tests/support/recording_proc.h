// Window procedures that write every message they receive to log() before
// answering it.
#pragma once

#include "pm/pm.h"

#include <functional>
#include <optional>

namespace pmtest {

// A test's answer to a recorded message: a value to return, or nullopt to let
// the default processing answer.
using Reply = std::function<std::optional<MRESULT>(HWND, ULONG, MPARAM, MPARAM)>;
void setReply(Reply reply);
void clearReply();

// Records, then the reply or WinDefWindowProc.
MRESULT recordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Records, then the reply or WinDefDlgProc: the procedure for a test dialog.
MRESULT recordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The class "pmtest.Recorder" with recordingProc, registered on first use.
PCSZ recordingClass(HAB hab);

// Subclasses a window so its messages are recorded before its own procedure
// sees them (no reply: the window answers as it would).
BOOL recordWindow(HWND hwnd);

} // namespace pmtest
