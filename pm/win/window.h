// The window core's record of one window. Everything else in pm/ reaches a
// window through windowFromHandle(), which validates the handle first.
#pragma once

#include "gpi/surface.h"
#include "pm/os2def.h"
#include "pm/pmx_surface.h"

#include <memory>
#include <string>
#include <vector>

namespace pm {

struct WindowClass {
    std::string name;     // empty for a predefined class
    ULONG predefined = 0; // WC_*_ID for a predefined class, else 0
    PFNWP proc = nullptr;
    ULONG style = 0;
    ULONG cbWindowData = 0;
};

struct DialogState; // pm/win/dialog.*: modal loop and result of a dialog frame
struct MenuState;   // pm/win/menu.*: items of a menu window

struct Window {
    Window();
    ~Window(); // out of line: DialogState and MenuState are complete there
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd = NULLHANDLE;
    const WindowClass* cls = nullptr;
    PFNWP proc = nullptr;     // current procedure (WinSubclassWindow changes it)
    HWND parent = NULLHANDLE; // HWND_DESKTOP for top-level windows
    HWND owner = NULLHANDLE;
    std::vector<HWND> children; // front (top of z-order) first
    ULONG style = 0;
    ULONG id = 0;
    std::string text;
    LONG x = 0, y = 0, cx = 0, cy = 0; // in the parent's coordinates, y up
    std::vector<BYTE> words;           // cbWindowData bytes, zeroed
    bool invalid = false;              // needs WM_PAINT
    RECTL invalidRect{0, 0, 0, 0};
    bool destroying = false;
    std::unique_ptr<Surface> surface; // created at the first paint, window-sized
    pmx::SurfaceKind surfaceKind = pmx::SurfaceKind::Image;
    std::unique_ptr<DialogState> dialog;
    std::unique_ptr<MenuState> menu;
    std::string timeZone;        // DosGetDateTime's zone for it and its children; empty: none
    void* driverData = nullptr;  // owned by the driver
    void* controlData = nullptr; // owned by the control class's procedure
};

// nullptr for NULLHANDLE, HWND_DESKTOP, a stale or a forged handle.
Window* windowFromHandle(HWND hwnd);
// The desktop's record (the screen), always valid after WinInitialize.
Window& desktopWindow();

// Registers (or replaces) a predefined class, WC_*_ID, so that WinCreateWindow
// accepts WC_BUTTON and the others. WinInitialize registers the built-in
// classes (win/builtin_classes.h); WinTerminate forgets them all.
bool registerPredefinedClass(ULONG wcId, PFNWP proc, ULONG style, ULONG cbWindowData);
// The registered class for a name or a WC_* pseudo-pointer, or nullptr.
const WindowClass* findClass(PCSZ name);

} // namespace pm
