/*
 * Turns the Wayland seat's pointer and keyboard events into PM messages. The listener functions
 * only unpack their arguments and call the SeatInput given as their data. Pointer events are
 * scaled to device pixels, then go to the open menu or are posted at once to a window of the tree
 * the pointer entered. Keys take two steps: key() translates and queues a press, and deliverKey()
 * later takes one from the queue and decides where it goes. Modifier state comes from the
 * compositor's keymap, so until one has been loaded key presses are ignored and mouse messages
 * carry no modifier flags.
 */
#include "driver/wayland/seat_input.h"

#include "driver/qt/key_messages.h"
#include "driver/wayland/layer_popup.h"
#include "driver/wayland/pointer_target.h"
#include "pm/pmwin.h"
#include "win/window.h"

#include <QGuiApplication>
#include <QRect>
#include <QStyleHints>

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace pm::wayland {

namespace {

SeatInput* self(void* data) {
    return static_cast<SeatInput*>(data);
}

void onCapabilities(void* data, wl_seat*, uint32_t caps) {
    self(data)->capabilities(caps);
}
void onSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener{onCapabilities, onSeatName};

void onEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* s, wl_fixed_t x, wl_fixed_t y) {
    // The serial is noted before the event is handled, so that whatever the handling sets off
    // already finds it; buttons and keys do the same.
    self(data)->noteSerial(serial);
    self(data)->pointerEnter(s, wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void onLeave(void* data, wl_pointer*, uint32_t, wl_surface*) {
    self(data)->pointerLeave();
}
void onMotion(void* data, wl_pointer*, uint32_t time, wl_fixed_t x, wl_fixed_t y) {
    self(data)->pointerMotion(time, wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void onButton(void* data, wl_pointer*, uint32_t serial, uint32_t time, uint32_t button,
              uint32_t state) {
    self(data)->noteSerial(serial);
    self(data)->pointerButton(time, button, state);
}
void onAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void onFrame(void*, wl_pointer*) {}
void onAxisSource(void*, wl_pointer*, uint32_t) {}
void onAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void onAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void onAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}
// Every event of the newest pointer this libwayland knows has an entry, the
// ones a version-5 pointer never sends too.
const wl_pointer_listener kPointerListener{onEnter,        onLeave,       onMotion,     onButton,
                                           onAxis,         onFrame,       onAxisSource, onAxisStop,
                                           onAxisDiscrete, onAxisValue120};

void onKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    self(data)->keymap(fd, size, format);
}
void onKeyEnter(void* data, wl_keyboard*, uint32_t, wl_surface* s, wl_array*) {
    self(data)->keyboardEnter(s);
}
void onKeyLeave(void* data, wl_keyboard*, uint32_t, wl_surface*) {
    self(data)->keyboardLeave();
}
void onKey(void* data, wl_keyboard*, uint32_t serial, uint32_t, uint32_t key, uint32_t state) {
    self(data)->noteSerial(serial);
    self(data)->key(key, state);
}
void onModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                 uint32_t locked, uint32_t group) {
    self(data)->modifiers(depressed, latched, locked, group);
}
// The repeat rate is not used: no timer here makes further presses out of a held key.
void onRepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
const wl_keyboard_listener kKeyboardListener{onKeymap, onKeyEnter,  onKeyLeave,
                                             onKey,    onModifiers, onRepeatInfo};

struct ButtonMessages {
    ULONG down, up, click, dblclk;
};

// Index 0-2 and the messages of a Linux button code; false for another button.
bool buttonMessages(uint32_t button, int* index, ButtonMessages* out) {
    switch (button) {
    case BTN_LEFT:
        *index = 0;
        *out = {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK, WM_BUTTON1DBLCLK};
        return true;
    case BTN_RIGHT:
        *index = 1;
        *out = {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2CLICK, WM_BUTTON2DBLCLK};
        return true;
    case BTN_MIDDLE:
        *index = 2;
        *out = {WM_BUTTON3DOWN, WM_BUTTON3UP, WM_BUTTON3CLICK, WM_BUTTON3DBLCLK};
        return true;
    default: return false;
    }
}

// The keysyms of the dialog keyboard interface as Qt's keys, which the Qt
// driver's translation takes; 0 for any other.
int qtKey(xkb_keysym_t sym) {
    switch (sym) {
    case XKB_KEY_Tab: return Qt::Key_Tab;
    case XKB_KEY_ISO_Left_Tab: return Qt::Key_Backtab;
    case XKB_KEY_Escape: return Qt::Key_Escape;
    case XKB_KEY_Return: return Qt::Key_Return;
    case XKB_KEY_KP_Enter: return Qt::Key_Enter;
    case XKB_KEY_Left: return Qt::Key_Left;
    case XKB_KEY_Up: return Qt::Key_Up;
    case XKB_KEY_Right: return Qt::Key_Right;
    case XKB_KEY_Down: return Qt::Key_Down;
    case XKB_KEY_F4: return Qt::Key_F4;
    case XKB_KEY_F10: return Qt::Key_F10;
    case XKB_KEY_Menu: return Qt::Key_Menu;
    default: break;
    }
    // Keysyms of letters and digits run in sequence, as Qt's keys do, so the distance from the
    // first carries over. Both cases give the same key: c and C are each 2 past their first letter
    // and become Key_C.
    if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return Qt::Key_A + static_cast<int>(sym - XKB_KEY_a);
    if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return Qt::Key_A + static_cast<int>(sym - XKB_KEY_A);
    if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return Qt::Key_0 + static_cast<int>(sym - XKB_KEY_0);
    return 0;
}

// The input of an application-modal window of Qt's (a system-modal dialog)
// reaches only that window.
bool inputAllowed() {
    return QGuiApplication::modalWindow() == nullptr;
}

} // namespace

SeatInput::SeatInput(SurfaceLookup topOf) : topOf_(std::move(topOf)) {}

SeatInput::~SeatInput() {
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    if (xkb_) xkb_context_unref(xkb_);
}

void SeatInput::attach(wl_seat* seat) {
    seat_ = seat;
    wl_seat_add_listener(seat, &kSeatListener, this);
}

void SeatInput::detach() {
    // The release requests tell the compositor that the object is gone, but an older seat does not
    // know them; there only the client's side can be destroyed. One test serves both devices,
    // since both requests came with the same version.
    const bool release = seat_ && wl_seat_get_version(seat_) >= WL_POINTER_RELEASE_SINCE_VERSION;
    if (pointer_) release ? wl_pointer_release(pointer_) : wl_pointer_destroy(pointer_);
    if (keyboard_) release ? wl_keyboard_release(keyboard_) : wl_keyboard_destroy(keyboard_);
    pointer_ = nullptr;
    keyboard_ = nullptr;
    pointerTop_ = keyboardTop_ = NULLHANDLE;
}

void SeatInput::capabilities(uint32_t caps) {
    // The seat may announce its capabilities again, and the test for an existing object keeps that
    // from making a second one with a second listener.
    if ((caps & WL_SEAT_CAPABILITY_POINTER) && !pointer_) {
        pointer_ = wl_seat_get_pointer(seat_);
        wl_pointer_add_listener(pointer_, &kPointerListener, this);
    }
    if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard_) {
        keyboard_ = wl_seat_get_keyboard(seat_);
        wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
    }
}

void SeatInput::pointerEnter(wl_surface* surface, double x, double y) {
    // The menu's surface is told apart first because it belongs to no window of the tree: it
    // brings its own scale, and pointerTop_ is left as it was.
    onPopup_ = popup && surface == popup->surface();
    if (onPopup_) {
        scale_ = popup->scale();
    } else {
        pointerSurface_ = surface;
        pointerTop_ = topOf_(surface, &scale_, &shownAt_);
    }
    // An enter carries a position and need not be followed by a motion, so it is treated as one;
    // otherwise a press right after it would use the old point.
    pointerMotion(0, x, y);
}

void SeatInput::pointerLeave() {
    if (onPopup_ && popup) popup->pointerLeave();
    if (!onPopup_) {
        pointerTop_ = NULLHANDLE;
        pointerSurface_ = nullptr;
    }
    onPopup_ = false;
}

void SeatInput::pointerMotion(uint32_t, double x, double y) {
    // Surface units become device pixels, fractions cut off: 10.6 at scale 2 is 21. scale_ is the
    // one found at the enter.
    at_ = QPoint(static_cast<int>(x * scale_), static_cast<int>(y * scale_));
    if (onPopup_) {
        if (popup) popup->pointerMotion(at_);
        return;
    }
    // A window may begin some way into its surface, so from here on the point is relative to the
    // window: 500 in the surface with an offset of 480 is 20. The menu's points, handled above,
    // take no such offset.
    if (windowInSurface) at_ -= windowInSurface(pointerSurface_);
    if (const Window* top = windowFromHandle(pointerTop_)) {
        // Only the place is wanted anew, so the scale goes into a copy and scale_ stays the one
        // at_ was computed with.
        int scale = scale_;
        topOf_(pointerSurface_, &scale, &shownAt_); // it may have moved since the enter
        lastDesktop_ = desktopPoint(*top, shownAt_, at_);
        pointerSeen_ = true;
    }
    postMouse(WM_MOUSEMOVE);
}

void SeatInput::pointerButton(uint32_t time, uint32_t button, uint32_t state) {
    int i = 0;
    ButtonMessages m{};
    if (!buttonMessages(button, &i, &m)) return;
    if (onPopup_) {
        if (popup) popup->button(i + 1, state == WL_POINTER_BUTTON_STATE_PRESSED);
        return;
    }
    const Window* top = windowFromHandle(pointerTop_);
    if (!top) return;
    // Worked out before pressed_ changes, so with no capture and no other button held a press
    // finds the window under the pointer, while a release finds the one that was pressed.
    const HWND under = pointerTarget(*top, at_, holder()).hwnd;
    const uint32_t bit = 1u << i;
    if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
        const auto interval =
            static_cast<uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // The second press of a double-click stands for its down: its
        // release is a click too, or a quick second right-click opens no menu.
        const bool dbl = lastPressOn_[i] == under && time - lastPressTime_[i] <= interval;
        postMouse(dbl ? m.dblclk : m.down);
        // Forgetting the window after a double-click makes a third quick press a plain down. With
        // an interval of 400, presses at 1000, 1100 and 1200 give down, dblclk, down.
        lastPressOn_[i] = dbl ? NULLHANDLE : under;
        lastPressTime_[i] = time;
        pressed_ |= bit;
        pressedOn_[i] = under;
        return;
    }
    // The up goes out while the button's bit is still set, so that holder() can send the release
    // of a drag to the window that got the press.
    postMouse(m.up);
    // A drag keeps `under` at the pressed window even when the pointer has left the surface, so
    // the point must also lie within the top-level for a click.
    const bool click = (pressed_ & bit) && pressedOn_[i] == under &&
                       QRect(QPoint(0, 0), QSize(top->cx, top->cy)).contains(at_);
    pressed_ &= ~bit;
    if (click) postMouse(m.click);
}

// Moves with a button held go to the window it went down on, as Qt's
// widgets have them, until the program takes the capture itself.
HWND SeatInput::holder() const {
    if (const HWND capture = WinQueryCapture(HWND_DESKTOP); capture != NULLHANDLE) return capture;
    // With several buttons held, the lowest index decides.
    for (int i = 0; i < 3; ++i)
        if (pressed_ & (1u << i)) return pressedOn_[i];
    return NULLHANDLE;
}

// The target is looked up afresh for each message, as the capture or the held buttons may have
// changed since the last. Nothing is posted once the top-level is gone or while a modal window of
// Qt's is open.
void SeatInput::postMouse(ULONG msg) {
    const Window* top = windowFromHandle(pointerTop_);
    if (!top || !inputAllowed()) return;
    const PointerTarget t = pointerTarget(*top, at_, holder());
    WinPostMsg(t.hwnd, msg, MPFROM2SHORT(t.at.x, t.at.y), MPFROM2SHORT(0, keyState()));
}

USHORT SeatInput::keyState() const {
    if (!state_) return 0;
    USHORT flags = 0;
    auto active = [this](const char* name) {
        // Compared with 0 because the call gives -1 for a modifier the keymap does not have.
        // Effective covers held, latched and locked modifiers alike.
        return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (active(XKB_MOD_NAME_SHIFT)) flags |= KC_SHIFT;
    if (active(XKB_MOD_NAME_CTRL)) flags |= KC_CTRL;
    if (active(XKB_MOD_NAME_ALT)) flags |= KC_ALT;
    return flags;
}

// Owns `fd` and closes it on every path. The old keymap and state are replaced only after the new
// text has compiled, so a bad keymap leaves the keyboard working as before.
void SeatInput::keymap(int fd, uint32_t size, uint32_t format) {
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        close(fd);
        return;
    }
    // Newer versions of the protocol require a private mapping. It outlives the descriptor, which
    // can therefore be closed before the result is tested.
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED) return;
    if (!xkb_) xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap =
        xkb_keymap_new_from_string(xkb_, static_cast<const char*>(text), XKB_KEYMAP_FORMAT_TEXT_V1,
                                   XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (!keymap) return;
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    // A fresh state has no modifier down; modifiers() fills it in with the compositor's next
    // report.
    state_ = xkb_state_new(keymap_);
}

void SeatInput::keyboardEnter(wl_surface* surface) {
    int scale = 1;
    POINTL shownAt{0, 0};
    keyboardTop_ = topOf_(surface, &scale, &shownAt);
    if (keyboardTop_ != NULLHANDLE && keyboardMoved) keyboardMoved(keyboardTop_, true);
}

void SeatInput::keyboardLeave() {
    const HWND was = keyboardTop_;
    // Cleared before the callback runs, so that anything it calls already sees the keyboard gone.
    keyboardTop_ = NULLHANDLE;
    if (was != NULLHANDLE && keyboardMoved) keyboardMoved(was, false);
}

void SeatInput::modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
    if (state_) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

// Presses only: PM's WM_CHAR of a release is not asked for by anything here.
// The key waits its turn (deliverKey): what it becomes is fixed now, with the
// modifiers held now; where it goes, once the keys before it were handled.
void SeatInput::key(uint32_t key, uint32_t state) {
    // With a menu open a key counts even when the keyboard is on no known window, since
    // deliverKey() hands it to the menu.
    if (!state_ || (keyboardTop_ == NULLHANDLE && !popup) ||
        state != WL_KEYBOARD_KEY_STATE_PRESSED || !inputAllowed())
        return;
    const xkb_keycode_t code = key + 8; // evdev codes are the keymap's less 8
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state_, code);
    char text[8] = {};
    xkb_state_key_get_utf8(state_, code, text, sizeof text);
    TypedKey k;
    k.key = qtKey(sym);
    // Mnemonics are compared in lower case, so F becomes f; only ASCII capitals are changed, and a
    // key without text gives 0.
    k.letter = text[0] >= 'A' && text[0] <= 'Z' ? static_cast<char>(text[0] - 'A' + 'a') : text[0];
    const Qt::KeyboardModifiers mods =
        Qt::KeyboardModifiers((keyState() & KC_SHIFT ? Qt::ShiftModifier : Qt::NoModifier) |
                              (keyState() & KC_CTRL ? Qt::ControlModifier : Qt::NoModifier) |
                              (keyState() & KC_ALT ? Qt::AltModifier : Qt::NoModifier));
    // The dialog keys are tried first; the text is asked only when they give no message. A key
    // with neither is still queued, because an open menu or Escape may use it.
    k.message = qt::dialogKeyMessage(k.key, mods, code, &k.m) ||
                qt::textKeyMessage(QString::fromUtf8(text), mods, code, &k.m);
    typed_.push_back(k);
}

// Handles one key a call. The result says whether a key was taken from the queue, not whether it
// reached a window: a dropped key gives true as well, and false means the queue was empty.
bool SeatInput::deliverKey() {
    if (typed_.empty()) return false;
    // Copied and removed before any handler runs, so that a nested call would get the next key and
    // not this one again.
    const TypedKey k = typed_.front();
    typed_.pop_front();
    if (popup) { // an open menu takes every key
        popup->key(k.key, k.letter);
        return true;
    }
    // Asked again although key() did, as a modal window may have opened while the key waited.
    if (!inputAllowed()) return true;
    if (k.key == Qt::Key_Escape && escape && escape(keyboardTop_)) {
        // Typed after the Escape, before the compositor took the keyboard
        // away: meant for wherever it goes next, not for the bar.
        typed_.clear();
        return true;
    }
    if (!k.message) return true;
    // The focus is read now and not at the press, so a Tab handled earlier has already moved it.
    // When the focus names no window the key falls back to the top-level with the keyboard, and is
    // dropped if that is gone too.
    HWND target = WinQueryFocus(HWND_DESKTOP);
    if (!windowFromHandle(target)) target = keyboardTop_;
    if (windowFromHandle(target)) WinPostMsg(target, WM_CHAR, k.m.mp1(), k.m.mp2());
    return true;
}

} // namespace pm::wayland
