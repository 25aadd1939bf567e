// The driver's own connection to the compositor and the globals it binds:
// the compositor, shared memory, the layer shell, xdg_wm_base, the seat, the
// surface scalers where offered, and every output (its name, size and
// integer scale), followed as outputs come, change and go.
#pragma once

#include "pm/os2def.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_seat;
struct wl_output;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;

namespace pm::wayland {

class WaylandDisplay;

// One output of the compositor. Its name comes from wl_output itself (version
// 4) or else from its xdg_output; what it tells counts once its done arrives.
struct Output {
    WaylandDisplay* display = nullptr;
    uint32_t global = 0; // the registry's name
    wl_output* output = nullptr;
    zxdg_output_v1* xdg = nullptr;
    std::string name;
    int32_t scale = 1;
    SIZEL size{0, 0};       // device pixels of its current mode
    bool described = false; // its first done has come
    // Told but not yet done.
    std::string pendingName;
    int32_t pendingScale = 1;
    SIZEL pendingSize{0, 0};
};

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
    wp_viewporter* viewporter = nullptr;
    wp_fractional_scale_manager_v1* fractionalScale = nullptr;

    // The outputs described so far, in the order the compositor announced them.
    std::vector<const Output*> outputs() const;
    // The output of that name; with no such output (or no name), the first
    // one. Null when there is none.
    const Output* outputNamed(const std::string& name) const;
    // The output behind a wl_output, or null.
    const Output* outputOf(const wl_output* output) const;
    // The first output's size (0 x 0 without one).
    SIZEL firstOutputSize() const;
    // Called after an output has been described (anew) or has gone.
    std::function<void()> outputsChanged;

    // What the registry and the outputs tell (listener callbacks).
    void global(uint32_t name, const char* interface, uint32_t version);
    void globalGone(uint32_t name);
    void outputDone(Output& o);

  private:
    void addOutput(uint32_t name, uint32_t version);
    void describe(Output& o);

    std::function<void(wl_seat*)> seatBound_;
    zxdg_output_manager_v1* xdgOutputs_ = nullptr;
    std::vector<std::unique_ptr<Output>> outputs_;
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
};

} // namespace pm::wayland
