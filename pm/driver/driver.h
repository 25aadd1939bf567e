// The narrow interface between the window core and a display. The core keeps
// every PM window as data (pm/win/window.h); a driver shows it, feeds input
// back as posted PM messages and waits for events. Whatever else the core
// needs from a screen comes through here too: the font that sizes dialog
// units, a pop-up menu on screen, the classes whose windows are widgets.
// Three drivers: qt/ and wayland/ (in the library above the core) and null/.
#pragma once

#include "pm/os2def.h"
#include "win/builtin_classes.h"
#include "win/dialog_units.h"

#include <memory>
#include <span>
#include <vector>

namespace pm {

struct Window;

// Where a pop-up menu goes: its lower-left corner at `at` (desktop
// coordinates) or, with `below`, its upper-left corner there.
struct PopupPlacement {
    POINTL at{};
    bool below = false;
    bool hConstrain = true;
    bool vConstrain = true;
    LONG activeId = -1; // item to show selected, -1 none
    // The window the menu pops up from (WinPopupMenu's parent, else its
    // owner): a driver that shows menus as parts of a window's surface hangs
    // it there, wherever the pointer is.
    HWND from = NULLHANDLE;
    // PU_MOUSEBUTTON1/PU_MOUSEBUTTON2 bits: the buttons that choose an item.
    // Neither bit: every button does.
    ULONG buttons = 0;
    // PU_KEYBOARD: the keys move in the menu and choose. Without it they do
    // neither; Escape still takes the menu away.
    bool keyboard = true;
};

// How a pop-up menu ended; the driver fills it in when the menu closes.
struct PopupResult {
    bool closed = false;
    LONG chosen = -1; // the chosen item's id, -1 when dismissed
};

class Driver {
  public:
    virtual ~Driver() = default;

    // Window life: called after the core has linked the window into the tree
    // (before WM_CREATE) and before it unlinks it (after WM_DESTROY).
    virtual void windowCreated(Window& w) = 0;
    virtual void windowDestroyed(Window& w) = 0;
    // Position, size, visibility, enabled state or text changed in the core.
    virtual void windowChanged(Window& w) = 0;
    // SWP_ACTIVATE on a shown top-level window: the program wants it in front
    // of the others, with the keyboard, even one the window manager minimised.
    virtual void windowActivated(Window&) {}
    // The window's backing image changed inside the boxes of `dirty` (window
    // coordinates; disjoint), all to be shown together.
    virtual void flush(Window& w, std::span<const RECTL> dirty) = 0;
    // Focus and capture as the core decided them (nullptr: none).
    virtual void focusChanged(Window* w) = 0;
    virtual void captureChanged(Window* w) = 0;

    // Desktop coordinates (origin lower-left of the screen, y up).
    virtual POINTL pointerPos() = 0;
    // Where the pointer was last seen, without asking the window system: the
    // position stamped on every queued message, which must stay cheap.
    virtual POINTL lastPointerPos() { return pointerPos(); }
    virtual SIZEL screenSize() = 0;
    // The part of the screen that docked bars leave to other windows
    // (desktop coordinates); the whole screen where nothing is docked.
    virtual RECTL workArea() {
        const SIZEL s = screenSize();
        return RECTL{0, 0, s.cx, s.cy};
    }

    // Waits for input or a wake() for at most timeoutMs (-1: no limit),
    // delivering what arrived (input becomes posted messages). Returns at once
    // when something is pending.
    virtual void wait(int timeoutMs) = 0;
    // Something was posted: a wait() in progress must return.
    virtual void wake() = 0;

    // The system font's average character width and height, in device pixels.
    virtual DialogUnits dialogUnits() = 0;
    // Shows the items of a menu window (menu.menu) as a pop-up menu. When it
    // closes, by a choice or not, the driver sets *result (which stays valid
    // until closePopup) and wakes the queue. The core runs the modal loop
    // meanwhile. FALSE when it cannot be shown.
    virtual bool openPopup(const Window& menu, const PopupPlacement& placement,
                           PopupResult* result) = 0;
    // Takes the menu's pop-up off the screen and forgets *result; nothing
    // when none is shown.
    virtual void closePopup(HWND menu) = 0;
    // The built-in classes whose windows the driver shows its own way (the
    // Qt driver's controls are Qt widgets). Registered at WinInitialize.
    virtual std::vector<BuiltinClass> builtinClasses() { return {}; }
};

// The driver chosen with pmx::selectDriver, created at the first WinInitialize.
Driver& driver();

std::unique_ptr<Driver> makeNullDriver();
std::unique_ptr<Driver> makeQtDriver();
// nullptr when no compositor with the layer shell answers.
std::unique_ptr<Driver> makeWaylandDriver();

} // namespace pm
