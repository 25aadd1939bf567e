// The seat's pointer and keyboard on the driver's layer surfaces, turned into
// posted PM messages as the Qt driver's widgets turn Qt's: WM_MOUSEMOVE, the
// button downs, ups, clicks and double-clicks, WM_CHAR. Keys arrive only
// while a surface takes the keyboard (a menu open on it, the keyboard reach).
#pragma once

#include "driver/qt/key_messages.h"
#include "pm/os2def.h"

#include <QPoint>

#include <cstdint>
#include <deque>
#include <functional>

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_surface;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace pm::wayland {

class LayerPopup;

class SeatInput {
  public:
    // `topOf` names the top-level window a surface of the driver shows
    // (NULLHANDLE for none), its device pixels per surface unit and where
    // the compositor shows it now (desktop coordinates).
    using SurfaceLookup = std::function<HWND(wl_surface*, int* scale, POINTL* shownAt)>;
    explicit SeatInput(SurfaceLookup topOf);
    // Where a surface's top-level window lies in it (device pixels, y down):
    // a surface may be larger than its window. None: at its corner.
    std::function<QPoint(wl_surface*)> windowInSurface;
    ~SeatInput();
    SeatInput(const SeatInput&) = delete;
    SeatInput& operator=(const SeatInput&) = delete;

    void attach(wl_seat* seat);
    // Lets go of the pointer and keyboard: before the connection closes.
    void detach();
    // The pointer is over one of the driver's surfaces (or held by one).
    bool pointerInside() const { return pointerTop_ != NULLHANDLE; }
    // The top-level window whose surface has the pointer, NULLHANDLE for none.
    HWND pointerTop() const { return pointerTop_; }
    // Where it was last seen on one of them, desktop coordinates; it stays
    // when the pointer leaves (a drag ends outside the bar's old place).
    POINTL lastPointer() const { return lastDesktop_; }
    bool pointerSeen() const { return pointerSeen_; }
    // The serial of the last press, key or enter: what opens a popup's grab.
    uint32_t lastSerial() const { return serial_; }
    void noteSerial(uint32_t serial) { serial_ = serial; }
    // The open pop-up menu, which takes the pointer over it and every key.
    LayerPopup* popup = nullptr;
    // Typed keys wait here and are handed on one at a time, each once the
    // program has handled the one before (its queue is empty), so that a
    // key goes where the focus is then: to a menu the key before opened, to
    // the clock it moved to. False when none waits.
    bool deliverKey();
    bool keysWaiting() const { return !typed_.empty(); }
    // The keyboard came to (true) or left (false) the surface of the top-level window.
    std::function<void(HWND top, bool entered)> keyboardMoved;
    // Escape on the surface of `top` with no menu open: true when that ended
    // something there (the keyboard reach), and the key goes no further.
    std::function<bool(HWND top)> escape;

    // The compositor's side (listener callbacks).
    void capabilities(uint32_t caps);
    void pointerEnter(wl_surface* surface, double x, double y);
    void pointerLeave();
    void pointerMotion(uint32_t time, double x, double y);
    void pointerButton(uint32_t time, uint32_t button, uint32_t state);
    void keymap(int fd, uint32_t size, uint32_t format);
    void keyboardEnter(wl_surface* surface);
    void keyboardLeave();
    void key(uint32_t key, uint32_t state);
    void modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);

  private:
    void postMouse(ULONG msg);
    USHORT keyState() const;
    // The capture, or while a button is held the window it went down on.
    HWND holder() const;

    struct TypedKey {
        int key = 0;     // Qt's key, 0 for one a menu takes by its letter only
        char letter = 0; // the text typed, lower case
        bool message = false;
        qt::CharMessage m; // its WM_CHAR, when `message`
    };

    SurfaceLookup topOf_;
    std::deque<TypedKey> typed_;
    wl_seat* seat_ = nullptr;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    HWND pointerTop_ = NULLHANDLE;
    HWND keyboardTop_ = NULLHANDLE;
    bool onPopup_ = false;
    uint32_t serial_ = 0;
    int scale_ = 1;
    POINTL shownAt_{0, 0};
    wl_surface* pointerSurface_ = nullptr; // the surface of pointerTop_
    QPoint at_;                            // device pixels of the top-level, y down
    POINTL lastDesktop_{0, 0};
    bool pointerSeen_ = false;
    uint32_t pressed_ = 0; // buttons pressed on the surface (bits 0-2)
    HWND pressedOn_[3] = {NULLHANDLE, NULLHANDLE, NULLHANDLE};
    uint32_t lastPressTime_[3] = {0, 0, 0};
    HWND lastPressOn_[3] = {NULLHANDLE, NULLHANDLE, NULLHANDLE};
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
};

} // namespace pm::wayland
