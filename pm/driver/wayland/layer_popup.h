// A pop-up menu of a layer surface: an xdg_popup made the layer surface's
// child (zwlr_layer_surface_v1.get_popup), placed at the point the program
// asked for by an xdg_positioner whose constraint adjustments do what
// PU_HCONSTRAIN and PU_VCONSTRAIN ask (slide along, flip across), holding the
// seat's grab while it is open: a press anywhere else takes it away. Drawn
// from the menu's items (MenuPicture); chosen by mouse and keys.
#pragma once

#include "driver/driver.h"
#include "driver/wayland/menu_picture.h"
#include "driver/wayland/shm_buffer.h"

#include <memory>
#include <vector>

struct wl_seat;
struct wl_surface;
struct xdg_popup;
struct xdg_surface;
struct zwlr_layer_surface_v1;

namespace pm::wayland {

class WaylandDisplay;

class LayerPopup {
  public:
    // `at`: where the menu goes, in the parent surface's device pixels (y
    // down): its lower-left corner there, or with placement.below its
    // upper-left. `serial`: the input event that opened it (for the grab).
    LayerPopup(WaylandDisplay& display, zwlr_layer_surface_v1* parent, int scale, QPoint at,
               const Window& menu, const PopupPlacement& placement, PopupResult* result,
               uint32_t serial);
    ~LayerPopup();
    LayerPopup(const LayerPopup&) = delete;
    LayerPopup& operator=(const LayerPopup&) = delete;

    HWND menu() const { return menu_; }
    wl_surface* surface() const { return surface_; }
    int scale() const { return scale_; }

    // The seat's input while it is open (device pixels of the popup, y down).
    void pointerMotion(QPoint at);
    void pointerLeave();
    // `button`: 1, 2 or 3 as PM counts them.
    void button(int button, bool pressed);
    // A Qt key (the arrows, Return, Enter, Escape) or a typed letter.
    void key(int qtKey, char letter);

    // The compositor's side (listener callbacks).
    void configured(uint32_t serial);
    void dismissed();

  private:
    void select(int index);
    void draw();
    void finish(LONG chosen);
    bool allowed(int button) const;

    WaylandDisplay& display_;
    HWND menu_;
    PopupPlacement placement_;
    PopupResult* result_;
    int scale_;
    MenuPicture picture_;
    wl_surface* surface_ = nullptr;
    xdg_surface* xdgSurface_ = nullptr;
    xdg_popup* popup_ = nullptr;
    QSize size_;                                      // device pixels, whole surface units
    std::vector<std::unique_ptr<ShmBuffer>> buffers_; // a free one for each picture
    bool configured_ = false;
    bool finished_ = false;
    int selected_ = -1;
    bool movedInside_ = false; // the pointer moved over it since it opened
    int pressedInside_ = 0;    // buttons that went down on it (bits 1 << button)
};

} // namespace pm::wayland
