// Timers: WM_TIMER(id) is made when a timer is due and nothing else is
// waiting; taking it re-arms the timer one interval from now, so a slow
// consumer sees one WM_TIMER, never a backlog.
#include "driver/driver.h"
#include "win/core_state.h"

#include <algorithm>

using namespace pm;
using Clock = std::chrono::steady_clock;

namespace {

Timer* findTimer(HWND hwnd, ULONG id) {
    for (Timer& t : core().timers)
        if (t.hwnd == hwnd && t.id == id) return &t;
    return nullptr;
}

} // namespace

namespace pm {

void stopTimersOf(HWND hwnd) {
    auto& ts = core().timers;
    ts.erase(
        std::remove_if(ts.begin(), ts.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
        ts.end());
}

int msToNextTimer() {
    const auto& ts = core().timers;
    if (ts.empty()) return -1;
    const auto next = std::min_element(ts.begin(), ts.end(), [](const Timer& a, const Timer& b) {
                          return a.due < b.due;
                      })->due;
    const auto now = Clock::now();
    if (next <= now) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
    return static_cast<int>(std::min<long long>(ms, 0x7fffffff));
}

bool dueTimer(const MsgFilter& filter, bool take, QMSG* out) {
    const auto now = Clock::now();
    Timer* best = nullptr;
    for (Timer& t : core().timers)
        if (t.due <= now && filter.accepts(t.hwnd, WM_TIMER) && (!best || t.due < best->due))
            best = &t;
    if (!best) return false;
    *out = QMSG{best->hwnd, WM_TIMER, MPFROMSHORT(best->id), MPVOID, messageTime(), {0, 0}, 0};
    if (take) best->due = now + best->interval;
    return true;
}

} // namespace pm

ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
    if (!habValid(hab)) return 0;
    if (hwnd != NULLHANDLE && !checkWindow(hwnd)) return 0;
    Core& c = core();
    if (hwnd == NULLHANDLE) {
        idTimer = c.nextSystemTimerId++; // a queue timer gets an id of the system's range
        if (c.nextSystemTimerId > 0xffff) c.nextSystemTimerId = TID_USERMAX + 1;
    } else if (idTimer == 0 || idTimer > TID_USERMAX) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
    const auto interval = std::chrono::milliseconds(dtTimeout);
    if (Timer* t = findTimer(hwnd, idTimer)) {
        t->interval = interval;
        t->due = Clock::now() + interval;
    } else {
        c.timers.push_back(Timer{hwnd, idTimer, interval, Clock::now() + interval});
    }
    // Started from inside the queue's wait (an input handler), it may be due
    // before the end that wait was given: the wait looks again.
    driver().wake();
    return idTimer;
}

BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer) {
    if (!habValid(hab)) return FALSE;
    if (hwnd != NULLHANDLE && !checkWindow(hwnd)) return FALSE;
    auto& ts = core().timers;
    auto it = std::find_if(ts.begin(), ts.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    if (it == ts.end()) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return FALSE;
    }
    ts.erase(it);
    return TRUE;
}
