/*
 * Runs one pop-up menu on a layer surface, from creating its Wayland objects to reporting the
 * outcome. The constructor commits the surface without a buffer; the compositor's configure event
 * then brings the first picture, and later changes of selection redraw it. Pointer and keys share
 * that one selection, while a choice, Escape and a dismissal all end in finish(), which fills the
 * caller's PopupResult once. The listeners and the result are held as raw pointers, so the popup
 * must outlive its events and the result must outlive the popup's use of it.
 */
#include "driver/wayland/layer_popup.h"

#include "driver/wayland/wayland_display.h"
#include "pm/pmwin.h"
#include "win/menu_state.h"
#include "win/window.h"

#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-shell-client.h"

#include <QGuiApplication>

#include <wayland-client.h>

namespace pm::wayland {

namespace {

void onSurfaceConfigure(void* data, xdg_surface*, uint32_t serial) {
    static_cast<LayerPopup*>(data)->configured(serial);
}
const xdg_surface_listener kSurfaceListener{onSurfaceConfigure};

// The sizes offered here are ignored: the picture's size is settled in the constructor and given
// to the positioner.
void onPopupConfigure(void*, xdg_popup*, int32_t, int32_t, int32_t, int32_t) {}
void onPopupDone(void* data, xdg_popup*) {
    static_cast<LayerPopup*>(data)->dismissed();
}
void onRepositioned(void*, xdg_popup*, uint32_t) {}
const xdg_popup_listener kPopupListener{onPopupConfigure, onPopupDone, onRepositioned};

// Rounds up so that no pixel row or column is cut off: 101 pixels at scale 2 need 51 units.
int units(int pixels, int scale) {
    return (pixels + scale - 1) / scale;
}

// The caller destroys the returned positioner once the popup has been made from it.
xdg_positioner* positionerFor(xdg_wm_base* base, QSize size, QPoint at, int scale,
                              const PopupPlacement& p) {
    xdg_positioner* pos = xdg_wm_base_create_positioner(base);
    xdg_positioner_set_size(pos, units(size.width(), scale), units(size.height(), scale));
    // A point one unit large: the menu's corner goes to one of its corners.
    xdg_positioner_set_anchor_rect(pos, at.x() / scale, at.y() / scale, 1, 1);
    // Anchor and gravity go together: with below the menu grows down and right from the point,
    // otherwise up and right.
    xdg_positioner_set_anchor(pos, p.below ? XDG_POSITIONER_ANCHOR_TOP_LEFT
                                           : XDG_POSITIONER_ANCHOR_BOTTOM_LEFT);
    xdg_positioner_set_gravity(pos, p.below ? XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT
                                            : XDG_POSITIONER_GRAVITY_TOP_RIGHT);
    // With neither constraint flag this stays 0, and the compositor is asked for no adjustment
    // even if the menu runs off the screen.
    uint32_t adjust = 0;
    if (p.hConstrain)
        adjust |= XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
                  XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_X;
    if (p.vConstrain)
        adjust |= XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y |
                  XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y;
    xdg_positioner_set_constraint_adjustment(pos, adjust);
    return pos;
}

} // namespace

LayerPopup::LayerPopup(WaylandDisplay& display, zwlr_layer_surface_v1* parent, int scale, QPoint at,
                       const Window& menu, const PopupPlacement& placement, PopupResult* result,
                       uint32_t serial)
    : display_(display), menu_(menu.hwnd), placement_(placement), result_(result), scale_(scale),
      picture_(*menu.menu, QGuiApplication::font(), scale) {
    selected_ = placement.activeId >= 0 ? picture_.indexOfId(placement.activeId) : -1;
    // The buffer must be a whole number of units: a picture 101 pixels wide at scale 2 gets a
    // 102-pixel buffer.
    const QSize size(units(picture_.size().width(), scale) * scale,
                     units(picture_.size().height(), scale) * scale);
    size_ = size;
    surface_ = wl_compositor_create_surface(display.compositor);
    if (wl_surface_get_version(surface_) >= 3) wl_surface_set_buffer_scale(surface_, scale);
    xdgSurface_ = xdg_wm_base_get_xdg_surface(display.wmBase, surface_);
    xdg_surface_add_listener(xdgSurface_, &kSurfaceListener, this);
    xdg_positioner* pos = positionerFor(display.wmBase, size, at, scale, placement);
    // The parent is null here because the layer surface adopts the popup below, which has to
    // happen before the first commit.
    popup_ = xdg_surface_get_popup(xdgSurface_, nullptr, pos);
    xdg_positioner_destroy(pos);
    xdg_popup_add_listener(popup_, &kPopupListener, this);
    zwlr_layer_surface_v1_get_popup(parent, popup_);
    // The grab has to be requested before the popup is mapped; without a seat the menu opens with
    // no grab.
    if (display.seat) xdg_popup_grab(popup_, display.seat, serial);
    // No buffer is attached yet: this commit asks for the configure event that permits one.
    wl_surface_commit(surface_);
}

// The role objects go before the surface they were made on, in the reverse order of their
// creation.
LayerPopup::~LayerPopup() {
    if (popup_) xdg_popup_destroy(popup_);
    if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
    if (surface_) wl_surface_destroy(surface_);
}

void LayerPopup::configured(uint32_t serial) {
    // The acknowledgement must precede the commit that draw() makes.
    xdg_surface_ack_configure(xdgSurface_, serial);
    configured_ = true;
    draw();
}

// Each picture goes into a buffer the compositor has let go of; a menu is
// small, and a pointer that moves on fast may find them all held for a moment.
void LayerPopup::draw() {
    // A selection made before the first configure is only recorded; configured() then paints it.
    if (!configured_) return;
    ShmBuffer* buffer = nullptr;
    for (auto& b : buffers_)
        if (!b->busy()) buffer = b.get();
    if (!buffer) {
        auto fresh = std::make_unique<ShmBuffer>(display_.shm, size_.width(), size_.height());
        // On failure the last picture stays on the screen, though selected_ has already changed.
        if (!fresh->ok()) return;
        buffers_.push_back(std::move(fresh));
        buffer = buffers_.back().get();
    }
    // A reused buffer still holds an older picture.
    buffer->image().fill(0);
    picture_.paint(buffer->image(), selected_);
    // Marked before the commit, so that the next draw() does not write into pixels the compositor
    // may be reading.
    buffer->setBusy();
    wl_surface_attach(surface_, buffer->buffer(), 0, 0);
    wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_commit(surface_);
}

void LayerPopup::select(int index) {
    if (index == selected_) return;
    selected_ = index;
    draw();
}

// With neither button flag set, any button counts, button 3 included; with PU_MOUSEBUTTON2 alone,
// only button 2 does.
bool LayerPopup::allowed(int button) const {
    const ULONG b = placement_.buttons;
    if (!(b & (PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2))) return true;
    return (button == 1 && (b & PU_MOUSEBUTTON1)) || (button == 2 && (b & PU_MOUSEBUTTON2));
}

void LayerPopup::pointerMotion(QPoint at) {
    movedInside_ = true;
    const int i = picture_.itemAt(at);
    // An item that cannot be chosen clears the selection, so a release over it chooses nothing.
    select(picture_.choosable(i) ? i : -1);
}

void LayerPopup::pointerLeave() {
    select(-1);
}

// A release chooses after a press on the menu, or after the pointer moved
// over it: the release of the click that opened the menu right under the
// pointer chooses nothing. A button the caller did not allow does neither.
void LayerPopup::button(int button, bool pressed) {
    if (!allowed(button)) return;
    const int bit = 1 << button;
    if (pressed) {
        pressedInside_ |= bit;
        return;
    }
    const bool counts = (pressedInside_ & bit) || movedInside_;
    pressedInside_ &= ~bit;
    // The item selected at the release counts, not the one pressed: dragging from one item to
    // another chooses the second.
    if (counts && picture_.choosable(selected_)) finish(picture_.idOf(selected_));
}

void LayerPopup::key(int qtKey, char letter) {
    // Tested before the keyboard flag, so Escape closes the menu even where other keys are
    // ignored.
    if (qtKey == Qt::Key_Escape) {
        finish(-1);
        return;
    }
    if (!placement_.keyboard) return;
    switch (qtKey) {
    case Qt::Key_Down: select(picture_.next(selected_, +1)); return;
    case Qt::Key_Up: select(picture_.next(selected_, -1)); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (picture_.choosable(selected_)) finish(picture_.idOf(selected_));
        return;
    default: break;
    }
    // A mnemonic finishes at once, without moving the selection first; a zero letter matches
    // nothing.
    if (const int i = letter ? picture_.withMnemonic(letter) : -1; i >= 0) finish(picture_.idOf(i));
}

void LayerPopup::dismissed() {
    finish(-1);
}

// Wakes the core's modal loop: a message for no window, dispatched to nobody.
void LayerPopup::finish(LONG chosen) {
    // The first outcome stands: a dismissal arriving after a choice does not overwrite it with -1.
    if (finished_) return;
    finished_ = true;
    // The result is filled before the message is posted, so the loop finds it complete when it
    // wakes.
    result_->chosen = chosen;
    result_->closed = true;
    WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
}

} // namespace pm::wayland
