// What a layer surface asks of the compositor's keyboard. A menu open on it
// takes every key at once, while the windows below wait. The keyboard reach
// (the user asked for the bar from elsewhere) asks for the keyboard alone
// until the compositor gives it, and from then on only on demand: a click
// elsewhere takes it away as from any window, and the surface hears of that.
#pragma once

#include <cstdint>

namespace pm::wayland {

enum class Reach {
    None,
    Asking, // asked for; the compositor has not given the keyboard yet
    Held,   // given: kept until it goes elsewhere
};

struct KeyboardUse {
    bool menu = false;
    Reach reach = Reach::None;
};

// The keyboard interactivity (ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_*)
// to set for `use` with a layer shell of `shellVersion`: before version 4
// there is no "on demand", and a reach holds the keyboard alone until it ends.
uint32_t keyboardInteractivity(const KeyboardUse& use, uint32_t shellVersion);

} // namespace pm::wayland
