#include "clock_class.h"
#include "clock_ids.h"
#include "module_state.h"
#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "prepare_clock_data.h"
#include "settings_dialog_state.h"
#include "shown_faces.h"

namespace {
// WM_CREATE's answer that makes the platform abandon the window.
MRESULT refuseCreation() {
    return MRFROMLONG(TRUE);
}
} // namespace

MRESULT ClockCreate(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto* block = static_cast<ClockData*>(PVOIDFROMMP(mp1));
    // Without a block there is nothing to paint from or to free later.
    if (block == nullptr) return refuseCreation();
    PrepareClockData(block);
    block->hwndClock = hwnd;
    block->hwndMenu = WinLoadMenu(HWND_DESKTOP, hmodPlugin, ID_CLOCK_MENU);
    if (!WinSetWindowPtr(hwnd, QWP_CLOCKDATA, block)) {
        // The block stays the host's: the window never took it.
        if (block->hwndMenu != NULLHANDLE) WinDestroyWindow(block->hwndMenu);
        block->hwndMenu = NULLHANDLE;
        return refuseCreation();
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT ClockDestroy(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (ClockData* block = ClockBlock(hwnd)) {
        // The dialog lets go of the block before it is freed.
        ReleaseSettingsBlock(block);
        // The menu's owner is the desktop, so nothing else would destroy it.
        if (block->hwndMenu != NULLHANDLE) WinDestroyWindow(block->hwndMenu);
        DosFreeMem(block);
        // Messages that still reach the window find no block.
        WinSetWindowPtr(hwnd, QWP_CLOCKDATA, nullptr);
    }
    ForgetShownFace(hwnd);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
