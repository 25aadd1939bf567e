// WinDefDlgProc: what a dialog does with what its procedure leaves alone.
//   WM_INITDLG               FALSE: the dialog sets the initial focus
//   WM_COMMAND               dismisses the dialog with the command as its result
//   WM_SYSCOMMAND SC_CLOSE   posts WM_COMMAND DID_CANCEL (the source kept)
//   WM_CLOSE                 posts WM_COMMAND DID_CANCEL (CMDSRC_OTHER)
//   WM_CHAR                  the dialog keyboard interface (dialog_keys.cpp)
//   anything else            the frame's own procedure
#include "pm/pmwin.h"
#include "win/dialog_keys.h"
#include "win/dialog_state.h"
#include "win/window.h"

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    using namespace pm;
    const Window* w = windowFromHandle(hwndDlg);
    if (!w) return nullptr;
    switch (msg) {
    case WM_INITDLG: return MRFROMLONG(FALSE);
    case WM_COMMAND:
        if (w->dialog) WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
        return nullptr;
    case WM_SYSCOMMAND:
        if (SHORT1FROMMP(mp1) != SC_CLOSE) break;
        postDialogCommand(hwndDlg, DID_CANCEL, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        return nullptr;
    case WM_CLOSE: postDialogCommand(hwndDlg, DID_CANCEL, CMDSRC_OTHER, FALSE); return nullptr;
    case WM_CHAR:
        if (dialogChar(hwndDlg, mp1, mp2)) return MRFROMLONG(TRUE);
        break;
    default: break;
    }
    const PFNWP frame = w->dialog ? w->dialog->frameProc : nullptr;
    return frame ? frame(hwndDlg, msg, mp1, mp2) : WinDefWindowProc(hwndDlg, msg, mp1, mp2);
}
