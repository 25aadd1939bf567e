// The layer surfaces' side of this layer's extensions (pm/include/pm/pmx_wayland.h).
#include "pm/pmx_wayland.h"

#include "driver/driver.h"
#include "driver/wayland/wayland_driver.h"
#include "pm/pmx_driver.h"

namespace {

// The kind is asked first, so driver() is not touched while another driver is current; callers
// must expect nullptr.
pm::wayland::WaylandDriver* waylandDriver() {
    if (pmx::currentDriver() != pmx::DriverKind::Wayland) return nullptr;
    return dynamic_cast<pm::wayland::WaylandDriver*>(&pm::driver());
}

} // namespace

namespace pmx {

// Without the Wayland driver this fails with FALSE and changes nothing, as the two functions below
// do, so callers need not ask which driver runs.
BOOL setLayerPlacement(HWND hwnd, const LayerPlacement& placement) {
    pm::wayland::WaylandDriver* d = waylandDriver();
    return d && d->place(hwnd, placement) ? TRUE : FALSE;
}

bool onLayerSurface(HWND hwnd) {
    pm::wayland::WaylandDriver* d = waylandDriver();
    return d && d->onLayer(hwnd);
}

BOOL takeLayerKeyboard(HWND hwnd) {
    pm::wayland::WaylandDriver* d = waylandDriver();
    return d && d->takeKeyboard(hwnd) ? TRUE : FALSE;
}

} // namespace pmx
