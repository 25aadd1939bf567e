// The floor under any X11 clock: a bare xcb window of 400x60 that, once a
// second just after the boundary, puts a band of fresh pixels (the width of
// two digits) with PutImage, and does nothing else. compare_peers.py measures
// it beside barhost; what barhost costs above it is the cost of its toolkit.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <vector>

namespace {

constexpr int kWidth = 400, kHeight = 60, kBand = 80;

timespec nextBoundary() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return timespec{now.tv_sec + 1, 1'000'000}; // 1 ms past it, as barhost's tick
}

void sleepUntil(const timespec& at) {
    while (clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}

} // namespace

int main() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "bare_xcb_clock: cannot open the display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t win = xcb_generate_id(c);
    const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, win, screen->root, 0, 300, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, win, 0, nullptr);
    xcb_map_window(c, win);
    xcb_flush(c);
    std::vector<uint32_t> band(std::size_t(kBand) * kHeight);
    for (uint32_t second = 0;; ++second) {
        sleepUntil(nextBoundary());
        while (xcb_generic_event_t* e = xcb_poll_for_event(c))
            std::free(e);
        if (xcb_connection_has_error(c)) return 0;
        for (std::size_t i = 0; i < band.size(); ++i)
            band[i] = (i + second) % 7 ? 0x202020u : 0xff4040u;
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, win, gc, kBand, kHeight, kWidth - kBand, 0, 0,
                      screen->root_depth, uint32_t(band.size() * 4),
                      reinterpret_cast<const uint8_t*>(band.data()));
        xcb_flush(c);
    }
}
