/*
 * Picks the keyboard mode a layer surface requests from its menu, its reach and the shell's
 * version.
 */
#include "driver/wayland/keyboard_use.h"

#include "wlr-layer-shell-unstable-v1-client.h"

namespace pm::wayland {

uint32_t keyboardInteractivity(const KeyboardUse& use, uint32_t shellVersion) {
    // Tested first, so an open menu stays exclusive even when the reach is None or Held.
    if (use.menu || use.reach == Reach::Asking)
        return ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE;
    if (use.reach == Reach::None) return ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE;
    return shellVersion >= 4 ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND
                             : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE;
}

} // namespace pm::wayland
