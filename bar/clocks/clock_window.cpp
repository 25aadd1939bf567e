/*
 * Builds a clock window around a zeroed block that carries the caller's settings, and takes the
 * pair down again. The block belongs to this code until WinCreateWindow succeeds; from then on the
 * window owns it and ClockWindow only borrows the pointer.
 */
#include "clock_window.h"

#include "pm/bsedos.h"
#include "pm/pmwin.h"

#include <cstring>

namespace barhost {

ClockWindow createClockWindow(HWND parent, const PluginClass& cls, const ClockSettings& settings,
                              LONG x, LONG y, LONG cx, LONG cy, ULONG id) {
    PVOID mem = nullptr;
    if (DosAllocMem(&mem, cls.blockSize, PAG_READ | PAG_WRITE | PAG_COMMIT) != NO_ERROR || !mem)
        return {};
    std::memset(mem, 0, cls.blockSize);
    auto* block = static_cast<ClockData*>(mem);
    block->settings = settings;
    HWND hwnd = WinCreateWindow(parent, cls.className.c_str(), "", WS_VISIBLE, x, y, cx, cy, parent,
                                HWND_TOP, id, block, nullptr);
    if (hwnd == NULLHANDLE) {
        // No window took the block over, so it is still ours to free.
        DosFreeMem(mem);
        return {};
    }
    return ClockWindow{hwnd, block};
}

ClockSettings clockSettings(const ClockWindow& clock) {
    return clock.block ? clock.block->settings : ClockSettings{0, 0, 0, 0, 0, 0, 0};
}

ClockSettings destroyClockWindow(ClockWindow& clock) {
    // Copied before the window goes, since its WM_DESTROY frees the block. A second call on the
    // same ClockWindow finds both members empty, destroys nothing and returns zeros.
    ClockSettings kept = clockSettings(clock);
    clock.block = nullptr; // freed by the window at WM_DESTROY
    if (clock.hwnd) WinDestroyWindow(clock.hwnd);
    clock.hwnd = NULLHANDLE;
    return kept;
}

} // namespace barhost
