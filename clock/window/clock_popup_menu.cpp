/*
 * Shows the clock's menu at the pointer, then hands the message to the default procedure whether
 * or not a menu appeared.
 */
#include "clock_class.h"
#include "pm/pmwin.h"

namespace {
constexpr ULONG kPopupFlags = PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD;
static_assert(kPopupFlags == 0x0246);
} // namespace

MRESULT ClockShowMenu(HWND hwnd, ClockData* block, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (block != nullptr && block->hwndMenu != NULLHANDLE) {
        // Where the pointer is now, not where the click was.
        POINTL pt = {0, 0};
        WinQueryPointerPos(HWND_DESKTOP, &pt);
        // The pointer comes in desktop coordinates, but WinPopupMenu wants them relative to its
        // parent, here the clock.
        WinMapWindowPoints(HWND_DESKTOP, hwnd, &pt, 1);
        WinPopupMenu(hwnd, hwnd, block->hwndMenu, pt.x, pt.y, 0, kPopupFlags);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
