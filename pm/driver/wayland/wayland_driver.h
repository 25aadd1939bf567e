// The Wayland driver: one driver per window. The top-level windows put on a
// layer (pmx::setLayerPlacement), and every window inside them, are shown
// here as layer surfaces through a connection of the driver's own; every
// other window (dialogs, whose standard controls are Qt widgets) goes to the
// Qt driver, which shows it through Qt's Wayland connection. The two share
// the queue's wait: the Qt driver's event loop watches this connection's fd.
#pragma once

#include "driver/driver.h"
#include "driver/wayland/layer_popup.h"
#include "driver/wayland/layer_window.h"
#include "driver/wayland/seat_input.h"
#include "driver/wayland/wayland_display.h"

#include <map>
#include <memory>

namespace pm::wayland {

class WaylandDriver final : public Driver {
  public:
    WaylandDriver();
    ~WaylandDriver() override;
    // Connected to a compositor with the layer shell.
    bool ok() const { return display_.ok() && qt_; }

    bool place(HWND hwnd, const pmx::LayerPlacement& placement);
    bool onLayer(HWND hwnd) const { return layers_.count(hwnd) != 0; }
    // The keyboard reach: the layer surface of `hwnd` asks for the keyboard;
    // it ends on Escape or when the keyboard goes elsewhere.
    bool takeKeyboard(HWND hwnd);

    void windowCreated(Window& w) override;
    void windowDestroyed(Window& w) override;
    void windowChanged(Window& w) override;
    void windowActivated(Window& w) override;
    void flush(Window& w, std::span<const RECTL> dirty) override;
    void focusChanged(Window* w) override;
    void captureChanged(Window* w) override;
    POINTL pointerPos() override;
    POINTL lastPointerPos() override;
    SIZEL screenSize() override;
    RECTL workArea() override;
    void wait(int timeoutMs) override;
    void wake() override;
    DialogUnits dialogUnits() override;
    bool openPopup(const Window& menu, const PopupPlacement& placement,
                   PopupResult* result) override;
    void closePopup(HWND menu) override;
    std::vector<BuiltinClass> builtinClasses() override;
    // The connection's fd is readable.
    void readable();

  private:
    LayerWindow* layerOf(const Window& w);
    // The layer surface a menu pops up from: that of the window it pops up
    // from, else its owner's, else the one under the pointer.
    LayerWindow* popupParent(const Window& menu, HWND from);
    HWND surfaceTop(wl_surface* surface, int* scale, POINTL* shownAt) const;
    void drawAndFlush();
    void keyboardMoved(HWND top, bool entered);
    bool escape(HWND top);
    [[noreturn]] void connectionLost();

    std::unique_ptr<Driver> qt_;
    SeatInput seat_; // before the display, which hands it the seat while connecting
    WaylandDisplay display_;
    std::map<HWND, std::unique_ptr<LayerWindow>> layers_;
    std::unique_ptr<LayerPopup> popup_; // before the layers it hangs from go
    HWND popupLayer_ = NULLHANDLE;
};

} // namespace pm::wayland
