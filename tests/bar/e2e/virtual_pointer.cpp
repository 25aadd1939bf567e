// virtual_pointer: a pointer device of its own on a headless compositor's
// seat (the virtual-pointer protocol), moved and clicked as standard input
// says, one command a line:
//   move X Y        to the point X Y of an output WIDTH x HEIGHT (the arguments)
//   press BUTTON    1 (left), 2 (right) or 3 (middle), as PM counts them
//   release BUTTON
// Each is sent as the device's own events, so the compositor gives the pointer
// to the surface under it before a button goes down, as with a real mouse.
// Prints "ready" once the device exists and "done N" once the compositor has
// taken the Nth command; ends when standard input closes.
//
//   WAYLAND_DISPLAY=... virtual_pointer WIDTH HEIGHT
#include "wlr-virtual-pointer-unstable-v1-client.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <linux/input-event-codes.h>
#include <wayland-client.h>

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void onGlobal(void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t) {
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
        g->seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(r, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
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

// One command of standard input as the device's events; false for a line that is none.
bool run(zwlr_virtual_pointer_v1* p, const char* line, uint32_t width, uint32_t height) {
    unsigned x = 0, y = 0;
    int button = 0;
    if (std::sscanf(line, "move %u %u", &x, &y) == 2)
        zwlr_virtual_pointer_v1_motion_absolute(p, nowMs(), x, y, width, height);
    else if (std::sscanf(line, "press %d", &button) == 1)
        zwlr_virtual_pointer_v1_button(p, nowMs(), buttonCode(button),
                                       WL_POINTER_BUTTON_STATE_PRESSED);
    else if (std::sscanf(line, "release %d", &button) == 1)
        zwlr_virtual_pointer_v1_button(p, nowMs(), buttonCode(button),
                                       WL_POINTER_BUTTON_STATE_RELEASED);
    else
        return false;
    zwlr_virtual_pointer_v1_frame(p);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: virtual_pointer WIDTH HEIGHT\n");
        return 2;
    }
    const auto width = static_cast<uint32_t>(std::atoi(argv[1]));
    const auto height = static_cast<uint32_t>(std::atoi(argv[2]));
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "virtual_pointer: no Wayland display\n");
        return 1;
    }
    Globals g;
    static const wl_registry_listener listener{onGlobal, onGlobalRemove};
    wl_registry_add_listener(wl_display_get_registry(display), &listener, &g);
    wl_display_roundtrip(display);
    if (!g.manager) {
        std::fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointers\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.manager, g.seat);
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    char line[128];
    for (int n = 1; std::fgets(line, sizeof line, stdin); ++n) {
        if (!run(pointer, line, width, height)) {
            std::fprintf(stderr, "virtual_pointer: not a command: %s", line);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) return 1;
        std::printf("done %d\n", n);
        std::fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_disconnect(display);
    return 0;
}
