/*
 * Holds the single Core record and the checks and parent-chain walks made on it. habValid and
 * checkWindow set an error when a handle fails; the other helpers set none themselves. The walks
 * climb parent handles through windowFromHandle and end, at the latest, where it finds no window.
 */
#include "win/core_state.h"

#include "pm/saturate_long.h"

#include <cstdint>

namespace pm {

Core& core() {
    static Core state;
    return state;
}

bool habValid(HAB hab) {
    if (core().anchors.contains(hab)) return true;
    setError(PMERR_INVALID_PARAMETER);
    return false;
}

Window* checkWindow(HWND hwnd) {
    Window* w = windowFromHandle(hwnd);
    if (!w) setError(PMERR_INVALID_HWND);
    return w;
}

bool isRoot(HWND hwnd) {
    return hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT;
}

Window* parentRecord(HWND hwnd) {
    if (hwnd == HWND_DESKTOP) return &core().desktop;
    if (hwnd == HWND_OBJECT) return &core().object;
    return windowFromHandle(hwnd);
}

bool isShowing(const Window& w) {
    const Window* at = &w;
    while (at) {
        if (!(at->style & WS_VISIBLE)) return false;
        if (at->parent == HWND_DESKTOP) return true;
        at = windowFromHandle(at->parent); // object-window children never show
    }
    return false;
}

bool isDescendant(HWND hwnd, HWND ancestor) {
    for (const Window* at = windowFromHandle(hwnd); at; at = windowFromHandle(at->parent))
        if (at->hwnd == ancestor) return true;
    return false;
}

POINTL originOnRoot(HWND hwnd) {
    std::int64_t x = 0, y = 0; // a tree of at most 65535 windows cannot overflow these
    for (const Window* at = windowFromHandle(hwnd); at; at = windowFromHandle(at->parent)) {
        x += at->x;
        y += at->y;
    }
    // Clamped only after the whole sum, so offsets that pass LONG's range partway and come back,
    // such as 2147483647 + 10 - 20, still give the exact 2147483637.
    return POINTL{SaturateToLong(x), SaturateToLong(y)};
}

} // namespace pm
