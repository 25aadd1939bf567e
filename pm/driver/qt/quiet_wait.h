// The idle bar's wait, past Qt's event loop. While the program shows no more
// than windows of pictures (nothing active, no pop-up, no modal window, no
// tooltip) and Qt has had nothing of its own to do for a while, the wait
// polls the watched fds and Qt's own wake-up fd itself: a tick then wakes the
// program, posts its message and returns, without a pass through Qt's
// dispatcher, its socket notifiers and its X event queue. Anything for Qt
// (an X event, a posted event) wakes that fd, and the wait goes back to Qt's
// loop; so does every tenth wait, so that a timer of Qt's own fires at most a
// few seconds late.
#pragma once

#include <cstdint>

class QCoreApplication;

namespace pm::qt {

class QuietWait {
  public:
    // Qt's own work (an event handled, a window shown) often sets timers of a
    // fraction of a second: they run in Qt's loop, for `quietMs` after it.
    explicit QuietWait(std::int64_t quietMs = 2000, int aloneInARow = 10)
        : quietMs_(quietMs), mostAloneInARow_(aloneInARow) {}

    // True when it waited (up to timeoutMs, -1: no limit) and delivered what
    // became readable; false when the wait must go through Qt's loop.
    bool waitAlone(int timeoutMs);

  private:
    bool mayWaitAlone(std::int64_t nowMs);

    std::int64_t quietMs_;
    int mostAloneInARow_;
    const QCoreApplication* app_ = nullptr; // the application wakeFd_ belongs to
    int wakeFd_ = -1;
    int triesLeft_ = 0; // to find wakeFd_
    std::int64_t quietSinceMs_ = 0;
    int aloneInARow_ = 0;
    std::uint64_t activeEpoch_ = 0; // the widget epoch active_ was worked out at
    bool active_ = false;           // a window active, a pop-up, a modal window or a tooltip
};

// The fd that Qt's event dispatcher of this thread is woken through, or -1
// where it cannot be told for certain (any platform but X11's, no eventfd
// that answers the dispatcher's wake-up alone). Consumes the wake-up it makes.
int findDispatcherWakeFd();

} // namespace pm::qt
