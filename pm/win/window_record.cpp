/*
 * Resolves handles to records through core(), and defines Window's destructor where its unique_ptr
 * members can be deleted.
 */
#include "win/core_state.h"
#include "win/dialog_state.h"
#include "win/menu_state.h"

namespace pm {

Window::Window() = default;
Window::~Window() = default;

Window* windowFromHandle(HWND hwnd) {
    return core().windows.get(hwnd);
}

Window& desktopWindow() {
    return core().desktop;
}

} // namespace pm
