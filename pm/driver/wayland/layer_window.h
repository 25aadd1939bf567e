// One top-level window of the bar's tree as a layer surface: its wl_surface,
// its role object, the shm buffers its pixels go through and the frame
// callback that paces them. Changes of the tree arrive as damage (device
// pixels of the top-level, y down); each frame copies into a free buffer only
// what changed since that buffer was last shown, and tells the compositor
// only of what changed since the last frame.
#pragma once

#include "driver/wayland/keyboard_use.h"
#include "driver/wayland/shm_buffer.h"
#include "pm/os2def.h"
#include "pm/pmx_wayland.h"

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <vector>

struct wl_callback;
struct wl_output;
struct wl_surface;
struct zwlr_layer_surface_v1;
struct wp_viewport;
struct wp_fractional_scale_v1;

namespace pm {
struct Window;
}

namespace pm::wayland {

class WaylandDisplay;

// Where a layer surface goes, in the compositor's surface-local units.
struct LayerGeometry {
    uint32_t anchor = 0;                              // ZWLR_LAYER_SURFACE_V1_ANCHOR_* bits
    int32_t width = 0, height = 0;                    // the surface's size
    int32_t top = 0, right = 0, bottom = 0, left = 0; // margins
    int32_t exclusive = 0;
    // Docked, the surface is the whole edge: where along it the window
    // begins (clear around it).
    int32_t offset = 0;
    bool operator==(const LayerGeometry&) const = default;
};

// The layer surface's geometry for a window of `cx` x `cy` device pixels at
// (x, y) (desktop coordinates, y up) on an output that covers `area` of the
// desktop (device pixels, y up) at `scale` device pixels a unit.
LayerGeometry layerGeometry(const pmx::LayerPlacement& placement, LONG x, LONG y, LONG cx, LONG cy,
                            const RECTL& area, int scale);

class LayerWindow {
  public:
    LayerWindow(WaylandDisplay& display, HWND hwnd);
    ~LayerWindow();
    LayerWindow(const LayerWindow&) = delete;
    LayerWindow& operator=(const LayerWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    wl_surface* surface() const { return surface_; }
    int scale() const { return scale_; }
    // The role object, once the surface is mapped (nullptr before).
    zwlr_layer_surface_v1* layerSurface() const { return configured_ ? layer_ : nullptr; }
    // Where the window lies in the surface (device pixels, y down).
    QPoint windowOffset() const { return offset_; }
    // Where the compositor shows the window now (desktop coordinates of its
    // lower-left corner): its record's place once the compositor has taken
    // the commit that moved it there. Pointer events are relative to this.
    POINTL shownAt() const { return shownAt_; }
    // Takes the keyboard while a menu of it is open.
    void setKeyboard(bool on);
    // The keyboard reach: asks for the keyboard (on) or gives it up (off).
    void setReach(bool on);
    bool reaching() const { return keyboard_.reach != Reach::None; }
    // The compositor gave the surface the keyboard.
    void keyboardEntered();
    // A surface stays on the output it was made on: a new output makes it anew.
    void setPlacement(const pmx::LayerPlacement& placement);
    // An output was described anew, came or went: the surface goes where its
    // placement wants it when that changed.
    void outputsChanged();
    // The window's place, size or visibility may have changed.
    void update();
    void damage(const QRect& area);
    void damageAll();
    // Sends a frame when one is due and something changed.
    void draw();

    // The compositor's side (listener callbacks).
    void configured(uint32_t serial);
    void closed();
    void entered(wl_output* output);
    void left(wl_output* output);
    void frameDone();
    void preferredScale(uint32_t scale120); // wp_fractional_scale_v1
    void placed();                          // the compositor took the commit that moved the surface

  private:
    void map(const Window& w);
    void unmap();
    void applyGeometry(const Window& w);
    // The output a new surface goes to: the placement's, else the first
    // other than the one that just closed it.
    wl_output* chooseOutput() const;
    bool misplaced() const;
    RECTL outputArea() const;
    void setInputRegion(const Window& w);
    int wantedScale() const;
    // At a fractional scale the compositor told, the buffers have that many
    // device pixels a unit and the window's pixels are resampled into them.
    bool resampled() const;
    QSize bufferSize() const;
    void drawResampled(const Window& w, ShmBuffer& buffer);
    void followScale();
    uint32_t interactivity() const;
    ShmBuffer* freeBuffer(std::size_t* index);

    WaylandDisplay& display_;
    HWND hwnd_;
    pmx::LayerPlacement placement_;
    KeyboardUse keyboard_; // the menu's part follows placement_.keyboard
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    wp_fractional_scale_v1* fractional_ = nullptr;
    uint32_t fraction_ = 0;          // the preferred scale in 120ths, 0 until told
    QImage picture_;                 // the window's pixels at scale_, when resampled
    wl_output* output_ = nullptr;    // the one it was made on
    wl_output* closedOn_ = nullptr;  // the output whose surface the compositor closed last
    std::vector<wl_output*> inside_; // the outputs it has entered
    wl_callback* frame_ = nullptr;
    wl_callback* placing_ = nullptr; // a sync after the commit that moved it
    POINTL shownAt_{0, 0}, placingAt_{0, 0};
    bool configured_ = false;
    bool overlay_ = false; // the layer it was made on
    int scale_ = 1;
    LayerGeometry geometry_;
    QSize size_;       // the buffers' size, device pixels
    QPoint offset_;    // the window's place in them
    QSize windowSize_; // the window's size they were made for
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    std::vector<QRegion> stale_; // per buffer: changed since it was last filled
    QRegion damage_;             // changed since the last frame
};

} // namespace pm::wayland
