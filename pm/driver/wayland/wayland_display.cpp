/*
 * Connects to the compositor, binds the globals it announces and keeps a current list of its
 * outputs. Events enter through the static listener functions, which pass them to the
 * WaylandDisplay or Output given as listener data. What an output tells is collected in its
 * pending fields and becomes visible together when a done event reaches outputDone. The
 * constructor runs the first round trips itself; afterwards events are handled only while
 * readAndDispatch or dispatchAndFlush runs, so the callbacks fire inside those calls.
 */
#include "driver/wayland/wayland_display.h"

#include "fractional-scale-v1-client.h"
#include "viewporter-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-output-unstable-v1-client.h"
#include "xdg-shell-client.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <wayland-client.h>

namespace pm::wayland {

namespace {

void onGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
    static_cast<WaylandDisplay*>(data)->global(name, interface, version);
}

void onGlobalRemove(void* data, wl_registry*, uint32_t name) {
    static_cast<WaylandDisplay*>(data)->globalGone(name);
}

const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

void onPing(void*, xdg_wm_base* base, uint32_t serial) {
    // The answer must carry the ping's own serial; a client that does not answer may be treated as
    // hung.
    xdg_wm_base_pong(base, serial);
}

const xdg_wm_base_listener kWmBaseListener{onPing};

// The empty handlers have to exist: libwayland aborts the program when an event arrives for a null
// listener entry.
void onGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                const char*, int32_t) {}

void onMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    // An output may list several modes, and only the one in use gives its size.
    if (flags & WL_OUTPUT_MODE_CURRENT)
        static_cast<Output*>(data)->pendingSize = SIZEL{width, height};
}

void onScale(void* data, wl_output*, int32_t factor) {
    static_cast<Output*>(data)->pendingScale = std::max(1, factor);
}

void onName(void* data, wl_output*, const char* name) {
    static_cast<Output*>(data)->pendingName = name ? name : "";
}

void onDescription(void*, wl_output*, const char*) {}

void onXdgPosition(void*, zxdg_output_v1*, int32_t, int32_t) {}
void onXdgSize(void*, zxdg_output_v1*, int32_t, int32_t) {}

void onXdgName(void* data, zxdg_output_v1*, const char* name) {
    static_cast<Output*>(data)->pendingName = name ? name : "";
}

void onXdgDescription(void*, zxdg_output_v1*, const char*) {}

// This can come again at any time after a change, not just once after binding.
void onOutputDone(void* data, wl_output*) {
    auto* o = static_cast<Output*>(data);
    o->display->outputDone(*o);
}

// Before version 3 an xdg_output ends what it tells with a done of its own.
void onXdgDone(void* data, zxdg_output_v1*) {
    auto* o = static_cast<Output*>(data);
    o->display->outputDone(*o);
}

// The entries follow the protocol's event order, in which done comes before scale, name and
// description.
const wl_output_listener kOutputListener{onGeometry, onMode, onOutputDone,
                                         onScale,    onName, onDescription};
const zxdg_output_v1_listener kXdgOutputListener{onXdgPosition, onXdgSize, onXdgDone, onXdgName,
                                                 onXdgDescription};

bool named(const char* interface, const wl_interface& i) {
    return std::strcmp(interface, i.name) == 0;
}

// Binds at the lower of two versions: offered 3 and wanted 4 gives 3. Asking for more than is
// offered is a protocol error, and the wanted version also limits which events can arrive, so
// raising it may call for more listener entries.
template <typename T>
T* bind(wl_registry* r, uint32_t name, const wl_interface& i, uint32_t offered, uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(r, name, &i, std::min(offered, wanted)));
}

} // namespace

WaylandDisplay::WaylandDisplay(std::function<void(wl_seat*)> seatBound)
    : seatBound_(std::move(seatBound)) {
    display_ = wl_display_connect(nullptr);
    if (!display_) return;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The globals, then what each bound one tells at once (the outputs'
    // modes), then what their xdg_outputs tell (their names).
    wl_display_roundtrip(display_);
    wl_display_roundtrip(display_);
    wl_display_roundtrip(display_);
}

WaylandDisplay::~WaylandDisplay() {
    // Without a connection nothing was bound. Otherwise every proxy goes before the disconnect,
    // which frees the connection they belong to.
    if (!display_) return;
    for (auto& o : outputs_) {
        if (o->xdg) zxdg_output_v1_destroy(o->xdg);
        wl_output_destroy(o->output);
    }
    if (xdgOutputs_) zxdg_output_manager_v1_destroy(xdgOutputs_);
    if (viewporter) wp_viewporter_destroy(viewporter);
    if (fractionalScale) wp_fractional_scale_manager_v1_destroy(fractionalScale);
    if (layerShell) zwlr_layer_shell_v1_destroy(layerShell);
    if (wmBase) xdg_wm_base_destroy(wmBase);
    if (seat) wl_seat_destroy(seat);
    if (shm) wl_shm_destroy(shm);
    if (compositor) wl_compositor_destroy(compositor);
    if (registry_) wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

void WaylandDisplay::global(uint32_t name, const char* interface, uint32_t version) {
    // The first global of a kind is kept and later ones are passed over, except for outputs, which
    // are all bound.
    if (named(interface, wl_compositor_interface) && !compositor) {
        compositor = bind<wl_compositor>(registry_, name, wl_compositor_interface, version, 4);
    } else if (named(interface, wl_shm_interface) && !shm) {
        shm = bind<wl_shm>(registry_, name, wl_shm_interface, version, 1);
    } else if (named(interface, zwlr_layer_shell_v1_interface) && !layerShell) {
        layerShell =
            bind<zwlr_layer_shell_v1>(registry_, name, zwlr_layer_shell_v1_interface, version, 4);
    } else if (named(interface, xdg_wm_base_interface) && !wmBase) {
        wmBase = bind<xdg_wm_base>(registry_, name, xdg_wm_base_interface, version, 2);
        xdg_wm_base_add_listener(wmBase, &kWmBaseListener, nullptr);
    } else if (named(interface, wl_seat_interface) && !seat) {
        seat = bind<wl_seat>(registry_, name, wl_seat_interface, version, 5);
        // This runs during the constructor's round trip, so the callee cannot yet count on the
        // other globals or on the finished object.
        if (seatBound_) seatBound_(seat);
    } else if (named(interface, wl_output_interface)) {
        addOutput(name, version);
    } else if (named(interface, zxdg_output_manager_v1_interface) && !xdgOutputs_) {
        xdgOutputs_ = bind<zxdg_output_manager_v1>(registry_, name,
                                                   zxdg_output_manager_v1_interface, version, 3);
        // Outputs may be announced before or after this manager. Those already known are caught up
        // here, and later ones are described from addOutput.
        for (auto& o : outputs_)
            describe(*o);
    } else if (named(interface, wp_viewporter_interface) && !viewporter) {
        viewporter = bind<wp_viewporter>(registry_, name, wp_viewporter_interface, version, 1);
    } else if (named(interface, wp_fractional_scale_manager_v1_interface) && !fractionalScale) {
        fractionalScale = bind<wp_fractional_scale_manager_v1>(
            registry_, name, wp_fractional_scale_manager_v1_interface, version, 1);
    }
}

void WaylandDisplay::addOutput(uint32_t name, uint32_t version) {
    // The listeners keep the Output's address, so it lives on the heap, where it stays put when
    // the vector grows.
    auto o = std::make_unique<Output>();
    o->display = this;
    o->global = name;
    o->output = bind<wl_output>(registry_, name, wl_output_interface, version, 4);
    wl_output_add_listener(o->output, &kOutputListener, o.get());
    describe(*o);
    outputs_.push_back(std::move(o));
}

// An output older than version 4 tells no name of its own: its xdg_output does.
void WaylandDisplay::describe(Output& o) {
    // The check on xdg keeps a second call from making another xdg_output for the same output.
    if (o.xdg || !xdgOutputs_ || wl_output_get_version(o.output) >= 4) return;
    o.xdg = zxdg_output_manager_v1_get_xdg_output(xdgOutputs_, o.output);
    zxdg_output_v1_add_listener(o.xdg, &kXdgOutputListener, &o);
}

void WaylandDisplay::outputDone(Output& o) {
    // A done may arrive before any name has. The output then counts as described with an empty
    // name, and a later done fills it in. A name once known is not replaced by an empty one.
    if (!o.pendingName.empty()) o.name = o.pendingName;
    o.scale = o.pendingScale;
    o.size = o.pendingSize;
    o.described = true;
    if (outputsChanged) outputsChanged();
}

void WaylandDisplay::globalGone(uint32_t name) {
    // Only outputs are looked up, so the removal of another global changes nothing here.
    const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                                 [name](const auto& o) { return o->global == name; });
    if (it == outputs_.end()) return;
    // The output leaves the list before the callback, so outputs() no longer returns it there. Its
    // memory lasts until this function returns; pointers to it must be dropped by then.
    std::unique_ptr<Output> gone = std::move(*it);
    outputs_.erase(it);
    if (gone->xdg) zxdg_output_v1_destroy(gone->xdg);
    // The release request exists from version 3 on. For older outputs only the client's own proxy
    // can be destroyed.
    if (wl_output_get_version(gone->output) >= 3)
        wl_output_release(gone->output);
    else
        wl_output_destroy(gone->output);
    if (outputsChanged) outputsChanged();
}

// The pointers stay good until their output goes away, so they should be fetched anew after a
// change rather than kept.
std::vector<const Output*> WaylandDisplay::outputs() const {
    std::vector<const Output*> out;
    for (const auto& o : outputs_)
        if (o->described) out.push_back(o.get());
    return out;
}

const Output* WaylandDisplay::outputNamed(const std::string& name) const {
    const std::vector<const Output*> all = outputs();
    // An output that has the name but is not yet described is not found, and the first described
    // one is returned in its place.
    for (const Output* o : all)
        if (!name.empty() && o->name == name) return o;
    return all.empty() ? nullptr : all.front();
}

const Output* WaylandDisplay::outputOf(const wl_output* output) const {
    // Unlike outputs(), this also finds an output whose first done has not come, with its size
    // still 0 x 0.
    for (const auto& o : outputs_)
        if (o->output == output) return o.get();
    return nullptr;
}

SIZEL WaylandDisplay::firstOutputSize() const {
    const Output* o = outputNamed({});
    return o ? o->size : SIZEL{0, 0};
}

int WaylandDisplay::fd() const {
    return display_ ? wl_display_get_fd(display_) : -1;
}

// One reader at a time: prepare, read what is there, then run it. A prepare
// that fails has events queued already; they run first.
bool WaylandDisplay::readAndDispatch() {
    if (!display_) return false;
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0) return false;
    // A successful prepare must be followed by a read or a cancel. The read ends it even when it
    // fails, so the early return leaves nothing pending.
    if (wl_display_read_events(display_) < 0) return false;
    return wl_display_dispatch_pending(display_) >= 0;
}

bool WaylandDisplay::dispatchAndFlush() {
    if (!display_) return false;
    // Events run before the flush, so that requests their handlers make, such as a pong, go out
    // with it.
    if (wl_display_dispatch_pending(display_) < 0) return false;
    // EAGAIN: the socket is full; what is left goes at the next flush.
    return wl_display_flush(display_) >= 0 || errno == EAGAIN;
}

std::string WaylandDisplay::failure() const {
    if (!display_) return "no Wayland display";
    const int error = wl_display_get_error(display_);
    if (error == 0) return {};
    // Only EPROTO comes with details of a protocol error; other values are plain system errors.
    // Code 3 on object 12 of wl_surface reads "protocol error 3 on wl_surface@12".
    if (error != EPROTO)
        return std::string("the compositor went away (") + std::strerror(error) + ")";
    const wl_interface* interface = nullptr;
    uint32_t id = 0;
    const uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
    return std::string("protocol error ") + std::to_string(code) + " on " +
           (interface ? interface->name : "an unknown interface") + "@" + std::to_string(id);
}

} // namespace pm::wayland
