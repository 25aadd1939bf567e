// The X server the windows live on, for the few requests a desktop program
// makes of an EWMH window manager itself. Off X11 (Wayland, the offscreen
// platform) there is none: x11Connection() is nullptr and the rest does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <xcb/xcb.h>

namespace pmx {

xcb_connection_t* x11Connection();
// The atom of `name` (interned), XCB_ATOM_NONE without a server.
xcb_atom_t x11Atom(const char* name);
// A request about `window` to the window manager: the client message `type`
// with `data`, sent to the root window as EWMH asks.
void askWindowManager(xcb_window_t window, const char* type, std::array<std::uint32_t, 5> data);

} // namespace pmx
