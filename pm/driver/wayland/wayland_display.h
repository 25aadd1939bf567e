// The driver's own connection to the compositor and the globals it binds:
// the compositor, shared memory, the layer shell, xdg_wm_base, the seat and
// the first output (its size and integer scale).
#pragma once

#include "pm/os2def.h"

#include <cstdint>
#include <functional>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_seat;
struct wl_output;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;

namespace pm::wayland {

class WaylandDisplay {
  public:
    // Connects to $WAYLAND_DISPLAY and waits for the globals and the output's
    // first description. ok() tells whether it worked. `seatBound` is called
    // with the seat as soon as it is bound, before its first event.
    explicit WaylandDisplay(std::function<void(wl_seat*)> seatBound);
    ~WaylandDisplay();
    WaylandDisplay(const WaylandDisplay&) = delete;
    WaylandDisplay& operator=(const WaylandDisplay&) = delete;

    // Connected, and the compositor offers what a layer surface needs.
    bool ok() const { return display_ && compositor && shm && layerShell; }
    wl_display* display() const { return display_; }
    int fd() const;

    // Reads what the socket holds and runs its events: the fd was readable.
    // False when the connection is gone.
    bool readAndDispatch();
    // Runs events already read, and sends what was asked: before any wait.
    // False when the connection is gone.
    bool dispatchAndFlush();
    // Why the connection ended (a protocol error names its interface), or
    // empty while it lives.
    std::string failure() const;

    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    xdg_wm_base* wmBase = nullptr;
    wl_seat* seat = nullptr;
    wl_output* output = nullptr;
    int32_t outputScale = 1;
    SIZEL outputSize{0, 0}; // device pixels of its current mode

    // What the registry and the output tell (listener callbacks).
    void global(uint32_t name, const char* interface, uint32_t version);

  private:
    std::function<void(wl_seat*)> seatBound_;
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
};

} // namespace pm::wayland
