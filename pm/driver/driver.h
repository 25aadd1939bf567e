// The narrow interface between the window core and a display. The core keeps
// every PM window as data (pm/win/window.h); a driver shows it, feeds input
// back as posted PM messages and waits for events. Two drivers: qt/ and null/.
#pragma once

#include "pm/os2def.h"
#include "pm/pmx.h"

#include <memory>

namespace pm {

struct Window;

class Driver {
  public:
    virtual ~Driver() = default;

    // Window life: called after the core has linked the window into the tree
    // (before WM_CREATE) and before it unlinks it (after WM_DESTROY).
    virtual void windowCreated(Window& w) = 0;
    virtual void windowDestroyed(Window& w) = 0;
    // Position, size, visibility, enabled state or text changed in the core.
    virtual void windowChanged(Window& w) = 0;
    // The window's backing image changed inside `dirty` (window coordinates).
    virtual void flush(Window& w, const RECTL& dirty) = 0;
    // Focus and capture as the core decided them (nullptr: none).
    virtual void focusChanged(Window* w) = 0;
    virtual void captureChanged(Window* w) = 0;

    // Desktop coordinates (origin lower-left of the screen, y up).
    virtual POINTL pointerPos() = 0;
    // Where the pointer was last seen, without asking the window system: the
    // position stamped on every queued message, which must stay cheap.
    virtual POINTL lastPointerPos() { return pointerPos(); }
    virtual SIZEL screenSize() = 0;

    // Waits for input or a wake() for at most timeoutMs (-1: no limit),
    // delivering what arrived (input becomes posted messages). Returns at once
    // when something is pending.
    virtual void wait(int timeoutMs) = 0;
    // Something was posted: a wait() in progress must return.
    virtual void wake() = 0;
};

// The driver chosen with pmx::selectDriver, created at the first WinInitialize.
Driver& driver();

std::unique_ptr<Driver> makeNullDriver();
std::unique_ptr<Driver> makeQtDriver();

} // namespace pm
