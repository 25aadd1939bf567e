// The modal loop of a dialog. WinProcessDlg shows the dialog, disables its
// owner and dispatches the one PM queue until WinDismissDlg; the owner is
// enabled again afterwards. A WM_QUIT taken inside the loop is posted again
// for the loop outside and ends the dialog with DID_ERROR. Destroying the
// owner dismisses the dialog (DID_ERROR) before destroying it.
#include "pm/pmwin.h"
#include "win/core_state.h"
#include "win/dialog_state.h"

namespace pm {

namespace {

DialogState* dialogOf(HWND hwnd) {
    Window* w = windowFromHandle(hwnd);
    return w ? w->dialog.get() : nullptr;
}

void runLoop(HWND dlg, DialogLoop& loop) {
    QMSG qmsg{};
    while (!loop.done) {
        if (!WinGetMsg(core().hab, &qmsg, NULLHANDLE, 0, 0)) {
            if (qmsg.msg == WM_QUIT) WinPostMsg(qmsg.hwnd, WM_QUIT, qmsg.mp1, qmsg.mp2);
            if (DialogState* d = dialogOf(dlg)) d->loop = nullptr;
            WinDismissDlg(dlg, DID_ERROR);
            loop = DialogLoop{true, DID_ERROR};
            return;
        }
        WinDispatchMsg(core().hab, &qmsg);
    }
}

} // namespace

} // namespace pm

using namespace pm;

ULONG WinProcessDlg(HWND hwndDlg) {
    DialogState* d = dialogOf(hwndDlg);
    if (!d || d->loop) {
        setError(PMERR_INVALID_HWND);
        return DID_ERROR;
    }
    if (d->dismissed) return d->result;
    DialogLoop loop;
    d->loop = &loop;
    WinShowWindow(hwndDlg, TRUE);
    const HWND owner = WinQueryWindow(hwndDlg, QW_OWNER);
    const bool disableOwner = owner != NULLHANDLE && WinIsWindowEnabled(owner);
    if (disableOwner) WinEnableWindow(owner, FALSE);
    runLoop(hwndDlg, loop);
    if (DialogState* still = dialogOf(hwndDlg)) still->loop = nullptr;
    if (disableOwner && windowFromHandle(owner)) WinEnableWindow(owner, TRUE);
    return loop.result;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
    DialogState* d = dialogOf(hwndDlg);
    if (!d) {
        setError(PMERR_INVALID_HWND);
        return FALSE;
    }
    d->dismissed = true;
    d->result = usResult;
    if (d->loop) {
        *d->loop = DialogLoop{true, usResult};
        // A dismissal from a Qt event handler comes while the loop waits for
        // a PM message; without one it would sit there, owner still disabled.
        WinPostMsg(NULLHANDLE, WM_NULL, MPVOID, MPVOID);
    }
    WinShowWindow(hwndDlg, FALSE);
    return TRUE;
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
    const HWND dlg = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
    if (!dlg) return DID_ERROR;
    const ULONG result = WinProcessDlg(dlg);
    if (windowFromHandle(dlg)) WinDestroyWindow(dlg);
    return result;
}
