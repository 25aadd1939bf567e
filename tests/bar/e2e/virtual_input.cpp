// virtual_input: a pointer and a keyboard of its own on a headless
// compositor's seat (the virtual-pointer and virtual-keyboard protocols),
// used as standard input says, one command a line:
//   move X Y        the pointer to the point X Y of an output WIDTH x HEIGHT
//   press BUTTON    1 (left), 2 (right) or 3 (middle), as PM counts them
//   release BUTTON
//   key [MOD+]NAME  a key pressed and released: down, up, left, right, tab,
//                   return, escape, space, f10, menu or a letter a-z; MOD,
//                   shift or alt, held around it
// Each is sent as the devices' own events, so the compositor gives the
// pointer to the surface under it before a button goes down, as with a real
// mouse. The devices exist from the start: a client connecting later is
// given a pointer and keyboard at once. Prints "ready" once they exist and
// "done N" once the compositor has taken the Nth command; ends when standard
// input closes.
//
//   WAYLAND_DISPLAY=... virtual_input WIDTH HEIGHT
#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

struct Devices {
    zwlr_virtual_pointer_v1* pointer = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;
    uint32_t width = 0, height = 0;
    uint32_t shiftMask = 0, altMask = 0; // the keymap's modifier bits
};

template <typename T> T* bind(wl_registry* r, uint32_t name, const wl_interface& i) {
    return static_cast<T*>(wl_registry_bind(r, name, &i, 1));
}

void onGlobal(void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t) {
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
        g->seat = bind<wl_seat>(r, name, wl_seat_interface);
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g->pointers = bind<zwlr_virtual_pointer_manager_v1>(
            r, name, zwlr_virtual_pointer_manager_v1_interface);
    if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        g->keyboards = bind<zwp_virtual_keyboard_manager_v1>(
            r, name, zwp_virtual_keyboard_manager_v1_interface);
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

uint32_t nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

uint32_t buttonCode(int pmButton) {
    return pmButton == 2 ? BTN_RIGHT : pmButton == 3 ? BTN_MIDDLE : BTN_LEFT;
}

// The evdev code of a key's name, 0 for none.
uint32_t keyCode(const char* name) {
    struct Named {
        const char* name;
        uint32_t code;
    };
    static const Named named[] = {
        {"down", KEY_DOWN}, {"up", KEY_UP},        {"left", KEY_LEFT},  {"right", KEY_RIGHT},
        {"tab", KEY_TAB},   {"return", KEY_ENTER}, {"escape", KEY_ESC}, {"space", KEY_SPACE},
        {"f10", KEY_F10},   {"menu", KEY_COMPOSE},
    };
    for (const Named& n : named)
        if (std::strcmp(name, n.name) == 0) return n.code;
    // The letters in the order of the us keymap's rows, as evdev numbers them.
    static const char rows[] = "qwertyuiop\0asdfghjkl\0zxcvbnm";
    static const uint32_t starts[] = {KEY_Q, KEY_A, KEY_Z};
    if (name[0] >= 'a' && name[0] <= 'z' && name[1] == 0) {
        int row = 0, column = 0;
        for (const char* c = rows; c < rows + sizeof rows; ++c, ++column) {
            if (*c == 0) {
                ++row;
                column = -1;
            } else if (*c == name[0]) {
                return starts[row] + static_cast<uint32_t>(column);
            }
        }
    }
    return 0;
}

// The keyboard reads its keys with the default keymap of xkbcommon (us).
bool giveKeymap(Devices* d) {
    zwp_virtual_keyboard_v1* keyboard = d->keyboard;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap =
        context ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS)
                : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    if (keymap) {
        d->shiftMask = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
        d->altMask = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_ALT);
    }
    bool ok = false;
    if (text) {
        const std::size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("virtual_input-keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size)) {
            zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                           static_cast<uint32_t>(size));
            ok = true;
        }
        if (fd >= 0) close(fd);
    }
    std::free(text);
    if (keymap) xkb_keymap_unref(keymap);
    if (context) xkb_context_unref(context);
    return ok;
}

// A key pressed and released, with a modifier held around it when its name
// says "shift+" or "alt+". The compositor takes the modifiers as told, not
// from the keys: the modifier's own key goes down and up only for the show.
bool typeKey(const Devices& d, const char* name) {
    uint32_t mask = 0, modifierKey = 0;
    if (std::strncmp(name, "shift+", 6) == 0) {
        mask = d.shiftMask;
        modifierKey = KEY_LEFTSHIFT;
        name += 6;
    } else if (std::strncmp(name, "alt+", 4) == 0) {
        mask = d.altMask;
        modifierKey = KEY_LEFTALT;
        name += 4;
    }
    const uint32_t code = keyCode(name);
    if (code == 0) return false;
    if (mask) {
        zwp_virtual_keyboard_v1_key(d.keyboard, nowMs(), modifierKey,
                                    WL_KEYBOARD_KEY_STATE_PRESSED);
        zwp_virtual_keyboard_v1_modifiers(d.keyboard, mask, 0, 0, 0);
    }
    zwp_virtual_keyboard_v1_key(d.keyboard, nowMs(), code, WL_KEYBOARD_KEY_STATE_PRESSED);
    zwp_virtual_keyboard_v1_key(d.keyboard, nowMs(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
    if (mask) {
        zwp_virtual_keyboard_v1_key(d.keyboard, nowMs(), modifierKey,
                                    WL_KEYBOARD_KEY_STATE_RELEASED);
        zwp_virtual_keyboard_v1_modifiers(d.keyboard, 0, 0, 0, 0);
    }
    return true;
}

// One command of standard input as the devices' events; false for a line that is none.
bool run(const Devices& d, const char* line) {
    unsigned x = 0, y = 0;
    int button = 0;
    char name[32] = {};
    if (std::sscanf(line, "move %u %u", &x, &y) == 2) {
        zwlr_virtual_pointer_v1_motion_absolute(d.pointer, nowMs(), x, y, d.width, d.height);
    } else if (std::sscanf(line, "press %d", &button) == 1) {
        zwlr_virtual_pointer_v1_button(d.pointer, nowMs(), buttonCode(button),
                                       WL_POINTER_BUTTON_STATE_PRESSED);
    } else if (std::sscanf(line, "release %d", &button) == 1) {
        zwlr_virtual_pointer_v1_button(d.pointer, nowMs(), buttonCode(button),
                                       WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (std::sscanf(line, "key %31s", name) == 1) {
        return typeKey(d, name);
    } else {
        return false;
    }
    zwlr_virtual_pointer_v1_frame(d.pointer);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: virtual_input WIDTH HEIGHT\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "virtual_input: no Wayland display\n");
        return 1;
    }
    Globals g;
    static const wl_registry_listener listener{onGlobal, onGlobalRemove};
    wl_registry_add_listener(wl_display_get_registry(display), &listener, &g);
    wl_display_roundtrip(display);
    if (!g.seat || !g.pointers || !g.keyboards) {
        std::fprintf(stderr,
                     "virtual_input: the compositor offers no virtual pointers or keyboards\n");
        return 1;
    }
    Devices d;
    d.width = static_cast<uint32_t>(std::atoi(argv[1]));
    d.height = static_cast<uint32_t>(std::atoi(argv[2]));
    d.pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.pointers, g.seat);
    d.keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.keyboards, g.seat);
    if (!giveKeymap(&d)) {
        std::fprintf(stderr, "virtual_input: no keymap\n");
        return 1;
    }
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    char line[128];
    for (int n = 1; std::fgets(line, sizeof line, stdin); ++n) {
        if (!run(d, line)) {
            std::fprintf(stderr, "virtual_input: not a command: %s", line);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) return 1;
        std::printf("done %d\n", n);
        std::fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(d.pointer);
    zwp_virtual_keyboard_v1_destroy(d.keyboard);
    wl_display_disconnect(display);
    return 0;
}
