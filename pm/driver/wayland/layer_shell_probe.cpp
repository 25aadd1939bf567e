// Whether the session's compositor docks bars: one connection, one round trip
// for its globals, closed again. Asked before any window exists.
#include "pm/pmx_wayland.h"

#include "wlr-layer-shell-unstable-v1-client.h"

#include <cstring>
#include <wayland-client.h>

namespace pmx {

namespace {

void noteGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0)
        *static_cast<bool*>(data) = true;
}

void globalGone(void*, wl_registry*, uint32_t) {}

} // namespace

bool waylandLayerShellOffered() {
    wl_display* display = wl_display_connect(nullptr); // $WAYLAND_DISPLAY
    if (!display) return false;
    bool offered = false;
    static const wl_registry_listener listener{noteGlobal, globalGone};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered && offered;
}

} // namespace pmx
