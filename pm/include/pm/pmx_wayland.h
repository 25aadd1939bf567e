// The bar's windows on a Wayland compositor of their own: this layer's
// extension for the host, not part of the platform's API. Under the Wayland
// driver (pmx::DriverKind::Wayland) a top-level window put on a layer is a
// layer surface of the compositor (the layer-shell protocol), drawn by the
// layer itself; every other window stays a Qt window.
#pragma once

#include "os2def.h"

#include <string>

namespace pmx {

// True when $WAYLAND_DISPLAY names a compositor that answers and offers the
// layer shell (zwlr_layer_shell_v1): the bar can dock there natively.
bool waylandLayerShellOffered();

// The screen edge a layer surface docks at; None: it floats at the window's
// place (anchored to the top-left corner, its margins the place).
enum class LayerEdge { None, Top, Bottom, Left, Right };

struct LayerPlacement {
    LayerEdge edge = LayerEdge::None;
    // On the overlay layer, above full-screen windows; the top layer otherwise.
    bool overlay = false;
    // Takes the keyboard while set (a menu or the keyboard reach is open).
    bool keyboard = false;
    // The output it stands on, by the compositor's name for it (as Qt names
    // its screen); empty, or an output there is not: the first output.
    std::string output;
    // That output's place on the desktop (desktop device pixels, y up), which
    // the window's place is counted in; empty: the first output's, at (0, 0).
    RECTL area{0, 0, 0, 0};
};

// Shows the top-level window `hwnd`, with its children, as a layer surface
// (namespace "barhost") placed as told: docked, it is anchored to its edge
// (and to the two perpendicular edges when it spans the screen along it) and
// reserves its thickness there. Its place and size stay the window's own.
// It goes to another output when its own goes away, and back when an output
// of its name comes again.
// Wayland driver only; FALSE otherwise or for a window that is not top-level.
BOOL setLayerPlacement(HWND hwnd, const LayerPlacement& placement);
// True when `hwnd` (a top-level window) is shown as a layer surface.
bool onLayerSurface(HWND hwnd);
// Gives the keyboard to the layer surface of `hwnd` on purpose (the user
// asked for it from elsewhere): it asks the compositor for the keyboard and
// keeps it until Escape, or until the user gives it to another window. The
// PM focus is the caller's to set. FALSE when `hwnd` is on no layer surface.
BOOL takeLayerKeyboard(HWND hwnd);

} // namespace pmx
