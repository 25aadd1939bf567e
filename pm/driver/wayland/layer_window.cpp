#include "driver/wayland/layer_window.h"

#include "driver/wayland/fractional_size.h"
#include "driver/wayland/tree_pixels.h"
#include "driver/wayland/wayland_display.h"
#include "pm/pmwin.h"
#include "win/window.h"

#include "fractional-scale-v1-client.h"
#include "viewporter-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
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

// Where a docked window `length` units long at `start` device pixels along an
// edge `edge` pixels long begins, in units: kept on the edge.
int32_t along(LONG start, int32_t length, LONG edge, int scale) {
    const int32_t room = std::max<int32_t>(0, static_cast<int32_t>(edge / scale) - length);
    return std::clamp<int32_t>(static_cast<int32_t>(std::max<LONG>(0, start) / scale), 0, room);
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

void onEnter(void* data, wl_surface*, wl_output* output) {
    static_cast<LayerWindow*>(data)->entered(output);
}

void onLeave(void* data, wl_surface*, wl_output* output) {
    static_cast<LayerWindow*>(data)->left(output);
}

const wl_surface_listener kSurfaceListener{onEnter, onLeave};

void onPreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale) {
    static_cast<LayerWindow*>(data)->preferredScale(scale);
}

const wp_fractional_scale_v1_listener kFractionalListener{onPreferredScale};

} // namespace

LayerGeometry layerGeometry(const pmx::LayerPlacement& placement, LONG x, LONG y, LONG cx, LONG cy,
                            const RECTL& area, int scale) {
    LayerGeometry g;
    g.width = units(cx, scale);
    g.height = units(cy, scale);
    const SIZEL screen{area.xRight - area.xLeft, area.yTop - area.yBottom};
    // The output's own coordinates: from its top-left corner.
    x -= area.xLeft;
    y -= area.yBottom;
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
    // to one edge and both of its ends; held to both ends with a length of its
    // own it stands in the middle, whatever the margins. So the surface is
    // the whole edge, its margins none, and the window is drawn where it
    // stands along it: an output that shrinks leaves it no negative length,
    // which some compositors (sway 1.7) cannot take, and other surfaces'
    // zones at the ends do not squeeze it.
    case LayerEdge::Top:
    case LayerEdge::Bottom:
        g.anchor = (placement.edge == LayerEdge::Top ? kTop : kBottom) | kLeft | kRight;
        g.offset = along(x, g.width, screen.cx, scale);
        g.width = std::max<int32_t>(g.width, static_cast<int32_t>(screen.cx / scale));
        g.exclusive = g.height;
        return g;
    case LayerEdge::Left:
    case LayerEdge::Right:
        g.anchor = (placement.edge == LayerEdge::Left ? kLeft : kRight) | kTop | kBottom;
        g.offset = along(fromTop, g.height, screen.cy, scale);
        g.height = std::max<int32_t>(g.height, static_cast<int32_t>(screen.cy / scale));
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
    if (misplaced()) unmap();
    update();
}

// On another output than the one it would be made on now: its own came
// back, or the one it stood on is gone.
bool LayerWindow::misplaced() const {
    return layer_ && chooseOutput() != output_;
}

wl_output* LayerWindow::chooseOutput() const {
    const Output* wanted = display_.outputNamed(placement_.output);
    if (!wanted || wanted->output != closedOn_) return wanted ? wanted->output : nullptr;
    for (const Output* o : display_.outputs())
        if (o->output != closedOn_) return o->output;
    return wanted->output;
}

void LayerWindow::outputsChanged() {
    if (closedOn_ && !display_.outputOf(closedOn_)) closedOn_ = nullptr;
    std::erase_if(inside_, [this](wl_output* o) { return !display_.outputOf(o); });
    if (misplaced()) unmap();
    if (!layer_)
        update();
    else
        followScale();
}

// The largest scale of the outputs it is on; before the compositor says
// which, the one of the output it was made on.
int LayerWindow::wantedScale() const {
    int scale = 0;
    for (wl_output* o : inside_)
        if (const Output* on = display_.outputOf(o)) scale = std::max(scale, on->scale);
    if (scale == 0)
        if (const Output* on = display_.outputOf(output_)) scale = on->scale;
    return std::max(scale, 1);
}

// A new scale: buffers of as many device pixels a unit, the window's place
// and size counted anew.
void LayerWindow::followScale() {
    const int scale = wantedScale();
    if (!layer_ || scale == scale_ || wl_surface_get_version(surface_) < 3) return;
    scale_ = scale;
    wl_surface_set_buffer_scale(surface_, scale_);
    if (const Window* w = windowFromHandle(hwnd_)) {
        geometry_.width = -1; // new buffers
        applyGeometry(*w);
    }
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
    if (!layer_) {
        // Only the output that just closed it is there: it waits for another.
        if (closedOn_ && chooseOutput() == closedOn_) return;
        map(*w);
    }
    applyGeometry(*w);
}

void LayerWindow::map(const Window& w) {
    output_ = chooseOutput();
    const Output* on = display_.outputOf(output_);
    scale_ = on ? on->scale : 1;
    surface_ = wl_compositor_create_surface(display_.compositor);
    wl_surface_add_listener(surface_, &kSurfaceListener, this);
    if (wl_surface_get_version(surface_) >= 3) wl_surface_set_buffer_scale(surface_, scale_);
    if (display_.viewporter && display_.fractionalScale) {
        viewport_ = wp_viewporter_get_viewport(display_.viewporter, surface_);
        fractional_ =
            wp_fractional_scale_manager_v1_get_fractional_scale(display_.fractionalScale, surface_);
        wp_fractional_scale_v1_add_listener(fractional_, &kFractionalListener, this);
    }
    overlay_ = placement_.overlay;
    layer_ = zwlr_layer_shell_v1_get_layer_surface(
        display_.layerShell, surface_, output_,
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
    if (fractional_) wp_fractional_scale_v1_destroy(fractional_);
    if (viewport_) wp_viewport_destroy(viewport_);
    fractional_ = nullptr;
    viewport_ = nullptr;
    fraction_ = 0;
    picture_ = QImage();
    if (layer_) zwlr_layer_surface_v1_destroy(layer_);
    if (surface_) wl_surface_destroy(surface_);
    frame_ = nullptr;
    layer_ = nullptr;
    surface_ = nullptr;
    output_ = nullptr;
    inside_.clear();
    configured_ = false;
    buffers_.clear();
    stale_.clear();
    damage_ = QRegion();
}

void LayerWindow::applyGeometry(const Window& w) {
    const LayerGeometry g = layerGeometry(placement_, w.x, w.y, w.cx, w.cy, outputArea(), scale_);
    const uint32_t keyboard = interactivity();
    const QSize window(w.cx, w.cy);
    if (g == geometry_ && window == windowSize_ && overlay_ == placement_.overlay) {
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
    const bool resized = g.width != geometry_.width || g.height != geometry_.height ||
                         g.offset != geometry_.offset || window != windowSize_;
    windowSize_ = window;
    const bool first = geometry_.anchor == ~0u;
    geometry_ = g;
    // Events the compositor sent before it took this commit are relative to
    // the old place: the new one counts once a sync sent after it returns.
    placingAt_ = POINTL{w.x, w.y};
    if (first) shownAt_ = placingAt_;
    if (placing_) wl_callback_destroy(placing_);
    placing_ = wl_display_sync(display_.display());
    wl_callback_add_listener(placing_, &kPlacedListener, this);
    if (resized) { // new buffers, clear where the window is not
        size_ = QSize(g.width * scale_, g.height * scale_);
        const bool row = (g.anchor & (kLeft | kRight)) == (kLeft | kRight);
        offset_ = row ? QPoint(g.offset * scale_, 0) : QPoint(0, g.offset * scale_);
        if (placement_.edge == pmx::LayerEdge::None) offset_ = QPoint(0, 0);
        buffers_.clear();
        stale_.clear();
        damage_ = QRegion();
        damage(QRect(-offset_, size_));
        if (resampled()) {
            picture_ = QImage(size_, QImage::Format_ARGB32_Premultiplied);
            picture_.fill(Qt::transparent);
            wl_surface_set_buffer_scale(surface_, 1);
            wp_viewport_set_destination(viewport_, g.width, g.height);
        } else {
            picture_ = QImage();
            if (viewport_) wp_viewport_set_destination(viewport_, -1, -1);
            if (wl_surface_get_version(surface_) >= 3)
                wl_surface_set_buffer_scale(surface_, scale_);
        }
    }
    setInputRegion(w);
    // Before the first configure the surface takes no buffer: a plain commit.
    if (!configured_ || !resized)
        wl_surface_commit(surface_);
    else
        draw();
}

// Only the window takes the pointer, and only it is opaque: the rest of the
// edge is clear.
void LayerWindow::setInputRegion(const Window& w) {
    wl_region* region = wl_compositor_create_region(display_.compositor);
    wl_region_add(region, offset_.x() / scale_, offset_.y() / scale_, w.cx / scale_, w.cy / scale_);
    wl_surface_set_opaque_region(surface_, region);
    wl_region_add(region, offset_.x() / scale_, offset_.y() / scale_, units(w.cx, scale_),
                  units(w.cy, scale_));
    wl_surface_set_input_region(surface_, region);
    wl_region_destroy(region);
}

void LayerWindow::damage(const QRect& area) {
    const QRect r = area.translated(offset_) & QRect(QPoint(0, 0), size_);
    if (r.isEmpty()) return;
    damage_ += r;
    for (QRegion& s : stale_)
        s += r;
}

void LayerWindow::damageAll() {
    const Window* w = windowFromHandle(hwnd_);
    if (w) damage(QRect(0, 0, w->cx, w->cy));
}

ShmBuffer* LayerWindow::freeBuffer(std::size_t* index) {
    for (std::size_t i = 0; i < buffers_.size(); ++i)
        if (!buffers_[i]->busy()) {
            *index = i;
            return buffers_[i].get();
        }
    if (buffers_.size() >= kMostBuffers) return nullptr;
    const QSize size = bufferSize();
    auto buffer = std::make_unique<ShmBuffer>(display_.shm, size.width(), size.height());
    if (!buffer->ok()) return nullptr;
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
    if (resampled()) {
        drawResampled(*w, *buffer);
        return;
    }
    // The window's part of the buffer, as an image of its own.
    QImage& all = buffer->image();
    const QRect part = QRect(offset_, QSize(w->cx, w->cy)) & all.rect();
    QImage window(all.bits() + part.y() * all.bytesPerLine() + part.x() * 4, part.width(),
                  part.height(), all.bytesPerLine(), all.format());
    for (const QRect& r : stale_[i])
        copyTreePixels(*w, r.translated(-offset_), window);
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

bool LayerWindow::resampled() const {
    return viewport_ && fraction_ != 0 && fraction_ != static_cast<uint32_t>(scale_) * 120;
}

QSize LayerWindow::bufferSize() const {
    if (!resampled()) return size_;
    return QSize(deviceLength(geometry_.width, fraction_),
                 deviceLength(geometry_.height, fraction_));
}

// The window's changes go to its picture at scale_, and the whole picture,
// resampled, to the buffer: the viewport shows it at the surface's size.
void LayerWindow::drawResampled(const Window& w, ShmBuffer& buffer) {
    const QRect part = QRect(offset_, QSize(w.cx, w.cy)) & picture_.rect();
    QImage window(picture_.bits() + part.y() * picture_.bytesPerLine() + part.x() * 4, part.width(),
                  part.height(), picture_.bytesPerLine(), picture_.format());
    for (const QRect& r : damage_)
        copyTreePixels(w, r.translated(-offset_), window);
    damage_ = QRegion();
    QImage& pixels = buffer.image();
    QImage target(pixels.bits(), pixels.width(), pixels.height(), pixels.bytesPerLine(),
                  QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&target);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target.rect(), picture_);
    }
    wl_surface_attach(surface_, buffer.buffer(), 0, 0);
    wl_surface_damage_buffer(surface_, 0, 0, target.width(), target.height());
    buffer.setBusy();
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &kFrameListener, this);
    wl_surface_commit(surface_);
}

void LayerWindow::preferredScale(uint32_t scale120) {
    if (scale120 == fraction_) return;
    fraction_ = scale120;
    if (const Window* w = windowFromHandle(hwnd_)) {
        geometry_.width = -1; // new buffers
        applyGeometry(*w);
    }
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

// The compositor took the surface away (its output went): it is made again
// at once on another output, and goes back when its own returns.
void LayerWindow::closed() {
    closedOn_ = output_;
    unmap();
    update();
}

void LayerWindow::entered(wl_output* output) {
    if (std::find(inside_.begin(), inside_.end(), output) == inside_.end())
        inside_.push_back(output);
    followScale();
}

void LayerWindow::left(wl_output* output) {
    std::erase(inside_, output);
    followScale();
}

// The placement's area when the surface is on the output it names; else
// (none named, or that one not there yet) the output's own size from the
// desktop's origin.
RECTL LayerWindow::outputArea() const {
    const RECTL& a = placement_.area;
    const Output* on = display_.outputOf(output_);
    const bool own = on && (placement_.output.empty() || on->name == placement_.output);
    if (own && a.xRight > a.xLeft && a.yTop > a.yBottom) return a;
    const SIZEL size = on && on->size.cx > 0 ? on->size : display_.firstOutputSize();
    if (size.cx > 0) return RECTL{0, 0, size.cx, size.cy};
    return RECTL{0, 0, desktopWindow().cx, desktopWindow().cy};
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
