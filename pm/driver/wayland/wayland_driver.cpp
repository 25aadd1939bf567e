#include "driver/wayland/wayland_driver.h"

#include "driver/fd_watch.h"
#include "driver/wayland/tree_pixels.h"
#include "pm/pmwin.h"
#include "win/window.h"

#include <QtGlobal>

#include <cstdlib>
#include <wayland-client.h>

namespace pm {

std::unique_ptr<Driver> makeWaylandDriver() {
    auto d = std::make_unique<wayland::WaylandDriver>();
    if (!d->ok()) return nullptr;
    return d;
}

} // namespace pm

namespace pm::wayland {

namespace {

void onReadable(void* context) {
    static_cast<WaylandDriver*>(context)->readable();
}

// A PM rectangle of `w` ([xLeft, xRight) x [yBottom, yTop), y up) in its
// top-level's device pixels, y down, clipped to the window.
QRect inTop(const Window& w, const RECTL& r) {
    const QRect place = rectInTop(w);
    const QRect local(QPoint(r.xLeft, w.cy - r.yTop), QPoint(r.xRight - 1, w.cy - 1 - r.yBottom));
    return local.translated(place.topLeft()) & place;
}

} // namespace

// The Qt driver is made first: it makes the QApplication, whose Wayland
// platform connects before this driver does.
WaylandDriver::WaylandDriver()
    : qt_(makeQtDriver()), seat_([this](wl_surface* s, int* scale, POINTL* shownAt) {
          return surfaceTop(s, scale, shownAt);
      }),
      display_([this](wl_seat* seat) { seat_.attach(seat); }) {
    seat_.keyboardMoved = [this](HWND top, bool entered) { keyboardMoved(top, entered); };
    seat_.escape = [this](HWND top) { return escape(top); };
    if (display_.ok()) watchFdCall(display_.fd(), onReadable, this);
    seat_.windowInSurface = [this](wl_surface* s) {
        for (const auto& [hwnd, layer] : layers_)
            if (s && layer->surface() == s) return layer->windowOffset();
        return QPoint(0, 0);
    };
    display_.outputsChanged = [this] {
        for (auto& [hwnd, layer] : layers_)
            layer->outputsChanged();
    };
}

WaylandDriver::~WaylandDriver() {
    if (display_.fd() >= 0) unwatchFdCall(display_.fd());
    seat_.popup = nullptr;
    popup_.reset();
    layers_.clear();
    seat_.detach();
    display_.outputsChanged = nullptr;
    display_.dispatchAndFlush();
}

HWND WaylandDriver::surfaceTop(wl_surface* surface, int* scale, POINTL* shownAt) const {
    for (const auto& [hwnd, layer] : layers_)
        if (surface && layer->surface() == surface) {
            *scale = layer->scale();
            *shownAt = layer->shownAt();
            return hwnd;
        }
    return NULLHANDLE;
}

LayerWindow* WaylandDriver::layerOf(const Window& w) {
    const auto it = layers_.find(topOf(w).hwnd);
    return it == layers_.end() ? nullptr : it->second.get();
}

// The window and its tree leave the Qt driver (they are not shown yet, or
// are taken off the screen there) and are shown here from now on.
bool WaylandDriver::place(HWND hwnd, const pmx::LayerPlacement& placement) {
    Window* w = windowFromHandle(hwnd);
    if (!w || &topOf(*w) != w) return false;
    auto it = layers_.find(hwnd);
    if (it == layers_.end()) {
        std::vector<Window*> tree{w};
        for (std::size_t i = 0; i < tree.size(); ++i)
            for (HWND child : tree[i]->children)
                if (Window* c = windowFromHandle(child)) tree.push_back(c);
        for (auto t = tree.rbegin(); t != tree.rend(); ++t) // children before their parents
            qt_->windowDestroyed(**t);
        it = layers_.emplace(hwnd, std::make_unique<LayerWindow>(display_, hwnd)).first;
    }
    it->second->setPlacement(placement);
    drawAndFlush();
    return true;
}

bool WaylandDriver::takeKeyboard(HWND hwnd) {
    const Window* w = windowFromHandle(hwnd);
    LayerWindow* layer = w ? layerOf(*w) : nullptr;
    if (!layer) return false;
    layer->setReach(true); // asked for once it is mapped, if it is not yet
    drawAndFlush();
    return true;
}

// An open menu moves the keyboard to its popup and back: that ends no reach.
void WaylandDriver::keyboardMoved(HWND top, bool entered) {
    const auto it = layers_.find(top);
    if (it == layers_.end()) return;
    if (entered)
        it->second->keyboardEntered();
    else if (!popup_)
        it->second->setReach(false);
}

bool WaylandDriver::escape(HWND top) {
    const auto it = layers_.find(top);
    if (it == layers_.end() || !it->second->reaching()) return false;
    it->second->setReach(false);
    return true;
}

void WaylandDriver::windowCreated(Window& w) {
    if (LayerWindow* layer = layerOf(w))
        layer->damageAll();
    else
        qt_->windowCreated(w);
}

void WaylandDriver::windowDestroyed(Window& w) {
    if (LayerWindow* layer = layerOf(w)) {
        if (layer->hwnd() == w.hwnd) {
            if (popupLayer_ == w.hwnd) { // the menu goes with the surface it hangs from
                seat_.popup = nullptr;
                popup_.reset();
                popupLayer_ = NULLHANDLE;
            }
            layers_.erase(w.hwnd);
        } else
            layer->damageAll();
        return;
    }
    qt_->windowDestroyed(w);
}

void WaylandDriver::windowChanged(Window& w) {
    LayerWindow* layer = layerOf(w);
    if (!layer) {
        qt_->windowChanged(w);
        return;
    }
    if (layer->hwnd() == w.hwnd) layer->update();
    layer->damageAll(); // a child moved, came or went: the whole picture anew
}

void WaylandDriver::windowActivated(Window& w) {
    if (!layerOf(w)) qt_->windowActivated(w);
}

void WaylandDriver::flush(Window& w, std::span<const RECTL> dirty) {
    LayerWindow* layer = layerOf(w);
    if (!layer) return qt_->flush(w, dirty);
    for (const RECTL& box : dirty)
        layer->damage(inTop(w, box));
}

// The focus went to a window of Qt's (a dialog): the keyboard reach ends
// here, as the compositor would not move the keyboard to that window while a
// layer surface holds it on demand (sway gives it straight back to the layer).
void WaylandDriver::focusChanged(Window* w) {
    const bool onLayer = w && layerOf(*w);
    if (w && !onLayer && !w->menu)
        for (auto& [hwnd, layer] : layers_)
            layer->setReach(false);
    qt_->focusChanged(onLayer ? nullptr : w);
}

// The compositor keeps the pointer on a layer surface while a button is held:
// that is the capture there. Qt lets go of any grab of its own.
void WaylandDriver::captureChanged(Window* w) {
    qt_->captureChanged(w && layerOf(*w) ? nullptr : w);
}

// No Wayland client learns where the pointer is on the screen: only where it
// is on its own surfaces. The bar's are the ones placed by the program, so
// its last place on them is the one that counts (the grip's drag, a menu at
// the pointer), also once it has left them.
POINTL WaylandDriver::pointerPos() {
    return seat_.pointerSeen() ? seat_.lastPointer() : qt_->pointerPos();
}

POINTL WaylandDriver::lastPointerPos() {
    return seat_.pointerSeen() ? seat_.lastPointer() : qt_->lastPointerPos();
}

SIZEL WaylandDriver::screenSize() {
    const SIZEL first = display_.firstOutputSize();
    return first.cx > 0 ? first : qt_->screenSize();
}

// The compositor keeps windows out of what the layer surfaces reserve.
RECTL WaylandDriver::workArea() {
    const SIZEL s = screenSize();
    return RECTL{0, 0, s.cx, s.cy};
}

void WaylandDriver::wait(int timeoutMs) {
    if (seat_.deliverKey()) {
        drawAndFlush();
        return;
    }
    drawAndFlush();
    qt_->wait(timeoutMs);
    drawAndFlush();
}

void WaylandDriver::wake() {
    qt_->wake();
}

void WaylandDriver::readable() {
    if (!display_.readAndDispatch()) connectionLost();
    drawAndFlush();
    if (seat_.keysWaiting()) qt_->wake(); // the queue's wait hands them on
}

// Every surface with changes sends its frame, and what was asked goes out
// before the loop sleeps.
void WaylandDriver::drawAndFlush() {
    for (auto& [hwnd, layer] : layers_)
        layer->draw();
    if (!display_.dispatchAndFlush()) connectionLost();
}

// As Qt does when its own connection breaks: one line, and exit status 1.
// The host's guard of a lost display hears the line and saves first.
void WaylandDriver::connectionLost() {
    qWarning("The Wayland connection broke: %s", display_.failure().c_str());
    std::exit(1);
}

DialogUnits WaylandDriver::dialogUnits() {
    return qt_->dialogUnits();
}

LayerWindow* WaylandDriver::popupParent(const Window& menu, HWND from) {
    for (const HWND start : {from, menu.owner})
        if (const Window* w = windowFromHandle(start))
            if (LayerWindow* layer = layerOf(*w)) return layer;
    const auto it = layers_.find(seat_.pointerTop());
    return it == layers_.end() ? nullptr : it->second.get();
}

// A menu of the bar pops up from its layer surface; any other (a dialog's)
// is Qt's.
bool WaylandDriver::openPopup(const Window& menu, const PopupPlacement& placement,
                              PopupResult* result) {
    LayerWindow* layer = popupParent(menu, placement.from);
    const Window* top = layer ? windowFromHandle(layer->hwnd()) : nullptr;
    if (!top || !layer->layerSurface() || !menu.menu || popup_ || !display_.wmBase)
        return qt_->openPopup(menu, placement, result);
    const QPoint at = QPoint(placement.at.x - top->x, top->y + top->cy - 1 - placement.at.y) +
                      layer->windowOffset();
    // The keyboard first: once the popup holds the seat's grab, the
    // compositor moves the keyboard's focus no more until it closes.
    layer->setKeyboard(true);
    if (wl_display_roundtrip(display_.display()) < 0) connectionLost();
    popup_ = std::make_unique<LayerPopup>(display_, layer->layerSurface(), layer->scale(), at, menu,
                                          placement, result, seat_.lastSerial());
    popupLayer_ = layer->hwnd();
    seat_.popup = popup_.get();
    drawAndFlush();
    return true;
}

void WaylandDriver::closePopup(HWND menu) {
    if (!popup_ || popup_->menu() != menu) {
        qt_->closePopup(menu);
        return;
    }
    seat_.popup = nullptr;
    popup_.reset();
    if (auto it = layers_.find(popupLayer_); it != layers_.end()) it->second->setKeyboard(false);
    popupLayer_ = NULLHANDLE;
    drawAndFlush();
}

std::vector<BuiltinClass> WaylandDriver::builtinClasses() {
    return qt_->builtinClasses();
}

} // namespace pm::wayland
