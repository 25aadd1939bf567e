/*
 * Keeps one list for the whole program, with at most one message per window, and posts to it when
 * the driver finds a new scale or screen size.
 */
#include "driver/qt/scale_watchers.h"

#include "pm/pmwin.h"
#include "win/window.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pm::qt {

namespace {

struct Watcher {
    HWND hwnd;
    ULONG msg;
};

std::vector<Watcher>& watchers() {
    static std::vector<Watcher> list;
    return list;
}

} // namespace

void watchScale(HWND hwnd, ULONG msg) {
    auto& list = watchers();
    std::erase_if(list, [hwnd](const Watcher& w) { return w.hwnd == hwnd; });
    if (msg != 0) list.push_back(Watcher{hwnd, msg});
}

void tellScaleWatchers(double scale) {
    // A scale of 1.25 is sent as 1250, since a message parameter carries a whole number.
    const auto thousandths = static_cast<LONG>(std::lround(scale * 1000));
    auto& list = watchers();
    std::erase_if(list, [](const Watcher& w) { return !windowFromHandle(w.hwnd); });
    for (const Watcher& w : list)
        WinPostMsg(w.hwnd, w.msg, MPFROMLONG(thousandths), MPVOID);
}

} // namespace pm::qt
