#include "driver/wayland/layer_window.h"

#include "driver/wayland/tree_pixels.h"
#include "driver/wayland/wayland_display.h"
#include "pm/pmwin.h"
#include "win/window.h"

#include "wlr-layer-shell-unstable-v1-client.h"

#include <algorithm>
#include <wayland-client.h>

namespace pm::wayland {

namespace {

constexpr std::size_t kMostBuffers = 3;
constexpr uint32_t kTop = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP;
constexpr uint32_t kBottom = ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM;
constexpr uint32_t kLeft = ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT;
constexpr uint32_t kRight = ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

int32_t units(LONG pixels, int scale) {
    return static_cast<int32_t>((pixels + scale - 1) / scale);
}

void onConfigure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t, uint32_t) {
    static_cast<LayerWindow*>(data)->configured(serial);
}

void onClosed(void* data, zwlr_layer_surface_v1*) {
    static_cast<LayerWindow*>(data)->closed();
}

const zwlr_layer_surface_v1_listener kLayerListener{onConfigure, onClosed};

void onFrameDone(void* data, wl_callback*, uint32_t) {
    static_cast<LayerWindow*>(data)->frameDone();
}

const wl_callback_listener kFrameListener{onFrameDone};

void onPlaced(void* data, wl_callback*, uint32_t) {
    static_cast<LayerWindow*>(data)->placed();
}

const wl_callback_listener kPlacedListener{onPlaced};

} // namespace

LayerGeometry layerGeometry(const pmx::LayerPlacement& placement, LONG x, LONG y, LONG cx, LONG cy,
                            SIZEL screen, int scale) {
    LayerGeometry g;
    g.width = units(cx, scale);
    g.height = units(cy, scale);
    const LONG fromTop = screen.cy - (y + cy); // y down
    using pmx::LayerEdge;
    switch (placement.edge) {
    case LayerEdge::None: // floating: the margins are its place, whatever others reserve
        g.anchor = kTop | kLeft;
        g.top = fromTop / scale;
        g.left = x / scale;
        g.exclusive = -1;
        return g;
    // Docked: a zone is reserved only for a surface held to one edge alone or
    // to one edge and both of its ends. Held to both ends, with its own
    // length and margins that leave exactly that length, it stands where its
    // window is along the edge (the whole edge when it spans).
    case LayerEdge::Top:
    case LayerEdge::Bottom:
        g.anchor = (placement.edge == LayerEdge::Top ? kTop : kBottom) | kLeft | kRight;
        g.left = std::max<LONG>(0, x) / scale;
        g.right = std::max<LONG>(0, screen.cx - x - cx) / scale;
        g.exclusive = g.height;
        return g;
    case LayerEdge::Left:
    case LayerEdge::Right:
        g.anchor = (placement.edge == LayerEdge::Left ? kLeft : kRight) | kTop | kBottom;
        g.top = std::max<LONG>(0, fromTop) / scale;
        g.bottom = std::max<LONG>(0, y) / scale;
        g.exclusive = g.width;
        return g;
    }
    return g;
}

LayerWindow::LayerWindow(WaylandDisplay& display, HWND hwnd) : display_(display), hwnd_(hwnd) {}

LayerWindow::~LayerWindow() {
    unmap();
}

void LayerWindow::setPlacement(const pmx::LayerPlacement& placement) {
    const bool relayer = placement.overlay != placement_.overlay;
    placement_ = placement;
    // An older layer shell moves no surface between layers: it is made anew.
    if (relayer && layer_ && zwlr_layer_surface_v1_get_version(layer_) < 2) unmap();
    update();
}

void LayerWindow::setKeyboard(bool on) {
    if (placement_.keyboard == on) return;
    placement_.keyboard = on;
    update();
}

void LayerWindow::setReach(bool on) {
    if (on == reaching()) return;
    keyboard_.reach = on ? Reach::Asking : Reach::None;
    update();
}

void LayerWindow::keyboardEntered() {
    if (keyboard_.reach != Reach::Asking) return;
    keyboard_.reach = Reach::Held;
    update();
}

uint32_t LayerWindow::interactivity() const {
    KeyboardUse use = keyboard_;
    use.menu = placement_.keyboard;
    return keyboardInteractivity(use, zwlr_layer_surface_v1_get_version(layer_));
}

void LayerWindow::update() {
    const Window* w = windowFromHandle(hwnd_);
    const bool visible = w && (w->style & WS_VISIBLE) && w->cx > 0 && w->cy > 0;
    if (!visible) {
        unmap();
        return;
    }
    if (!layer_) map(*w);
    applyGeometry(*w);
}

void LayerWindow::map(const Window& w) {
    scale_ = display_.outputScale;
    surface_ = wl_compositor_create_surface(display_.compositor);
    if (wl_surface_get_version(surface_) >= 3) wl_surface_set_buffer_scale(surface_, scale_);
    overlay_ = placement_.overlay;
    layer_ = zwlr_layer_shell_v1_get_layer_surface(
        display_.layerShell, surface_, display_.output,
        overlay_ ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_TOP, "barhost");
    zwlr_layer_surface_v1_add_listener(layer_, &kLayerListener, this);
    geometry_ = LayerGeometry{};
    geometry_.anchor = ~0u; // nothing sent yet
    applyGeometry(w);
}

void LayerWindow::unmap() {
    if (frame_) wl_callback_destroy(frame_);
    if (placing_) wl_callback_destroy(placing_);
    placing_ = nullptr;
    if (layer_) zwlr_layer_surface_v1_destroy(layer_);
    if (surface_) wl_surface_destroy(surface_);
    frame_ = nullptr;
    layer_ = nullptr;
    surface_ = nullptr;
    configured_ = false;
    buffers_.clear();
    stale_.clear();
    damage_ = QRegion();
}

void LayerWindow::applyGeometry(const Window& w) {
    const SIZEL screen = display_.outputSize.cx > 0 ? display_.outputSize
                                                    : SIZEL{desktopWindow().cx, desktopWindow().cy};
    const LayerGeometry g = layerGeometry(placement_, w.x, w.y, w.cx, w.cy, screen, scale_);
    const uint32_t keyboard = interactivity();
    if (g == geometry_ && overlay_ == placement_.overlay) {
        zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, keyboard);
        wl_surface_commit(surface_);
        return;
    }
    zwlr_layer_surface_v1_set_size(layer_, static_cast<uint32_t>(g.width),
                                   static_cast<uint32_t>(g.height));
    zwlr_layer_surface_v1_set_anchor(layer_, g.anchor);
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, g.exclusive);
    zwlr_layer_surface_v1_set_margin(layer_, g.top, g.right, g.bottom, g.left);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, keyboard);
    if (overlay_ != placement_.overlay) {
        overlay_ = placement_.overlay;
        zwlr_layer_surface_v1_set_layer(layer_, overlay_ ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY
                                                         : ZWLR_LAYER_SHELL_V1_LAYER_TOP);
    }
    const bool resized = g.width != geometry_.width || g.height != geometry_.height;
    const bool first = geometry_.anchor == ~0u;
    geometry_ = g;
    // Events the compositor sent before it took this commit are relative to
    // the old place: the new one counts once a sync sent after it returns.
    placingAt_ = POINTL{w.x, w.y};
    if (first) shownAt_ = placingAt_;
    if (placing_) wl_callback_destroy(placing_);
    placing_ = wl_display_sync(display_.display());
    wl_callback_add_listener(placing_, &kPlacedListener, this);
    if (resized) {
        size_ = QSize(g.width * scale_, g.height * scale_);
        buffers_.clear();
        stale_.clear();
        damageAll();
    }
    // Before the first configure the surface takes no buffer: a plain commit.
    if (!configured_ || !resized)
        wl_surface_commit(surface_);
    else
        draw();
}

void LayerWindow::damage(const QRect& area) {
    const QRect r = area & QRect(QPoint(0, 0), size_);
    if (r.isEmpty()) return;
    damage_ += r;
    for (QRegion& s : stale_)
        s += r;
}

void LayerWindow::damageAll() {
    damage(QRect(QPoint(0, 0), size_));
}

ShmBuffer* LayerWindow::freeBuffer(std::size_t* index) {
    for (std::size_t i = 0; i < buffers_.size(); ++i)
        if (!buffers_[i]->busy()) {
            *index = i;
            return buffers_[i].get();
        }
    if (buffers_.size() >= kMostBuffers) return nullptr;
    auto buffer = std::make_unique<ShmBuffer>(display_.shm, size_.width(), size_.height());
    if (!buffer->ok()) return nullptr;
    buffer->image().fill(0);
    buffers_.push_back(std::move(buffer));
    stale_.push_back(QRegion(QRect(QPoint(0, 0), size_)));
    *index = buffers_.size() - 1;
    return buffers_.back().get();
}

void LayerWindow::draw() {
    if (!configured_ || frame_ || damage_.isEmpty()) return;
    const Window* w = windowFromHandle(hwnd_);
    std::size_t i = 0;
    ShmBuffer* buffer = w ? freeBuffer(&i) : nullptr;
    if (!buffer) return; // all held by the compositor: the next release brings a frame
    for (const QRect& r : stale_[i])
        copyTreePixels(*w, r, buffer->image());
    stale_[i] = QRegion();
    wl_surface_attach(surface_, buffer->buffer(), 0, 0);
    for (const QRect& r : damage_) {
        if (wl_surface_get_version(surface_) >= 4)
            wl_surface_damage_buffer(surface_, r.x(), r.y(), r.width(), r.height());
        else
            wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
    }
    damage_ = QRegion();
    buffer->setBusy();
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &kFrameListener, this);
    wl_surface_commit(surface_);
}

void LayerWindow::configured(uint32_t serial) {
    zwlr_layer_surface_v1_ack_configure(layer_, serial);
    if (!configured_) {
        configured_ = true;
        damageAll();
    }
    if (damage_.isEmpty())
        wl_surface_commit(surface_);
    else
        draw();
}

void LayerWindow::closed() {
    unmap(); // the output went away; the window's next change maps it again
}

void LayerWindow::placed() {
    wl_callback_destroy(placing_);
    placing_ = nullptr;
    shownAt_ = placingAt_;
}

void LayerWindow::frameDone() {
    wl_callback_destroy(frame_);
    frame_ = nullptr;
    draw();
}

} // namespace pm::wayland
