// The fd side of tick pacing: a timerfd on CLOCK_REALTIME armed at an absolute
// deadline and cancelled by the kernel whenever the system clock is set (also
// on resume from suspend), so that the bar re-aligns at once. While the clock
// is set over and over (ClockSetStorm), it is armed by the time left instead,
// which no set cancels: the deadline is still worked out from the wall clock
// at each wake, so a jump of the clock shows at the next tick.
#pragma once

#include "clock_set_storm.h"
#include "tick_schedule.h"

#include <cstdint>
#include <optional>

namespace barhost {

class TickTimer {
  public:
    TickTimer();
    ~TickTimer();
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; } // readable when the timer fired or was cancelled

    // nullopt disarms. Returns false when the kernel refused.
    bool arm(std::optional<std::int64_t> realNs);

    enum class Event { None, Fired, ClockWasSet };
    // Consumes what made the fd readable.
    Event take();
    // What take() does when the kernel says the clock was set.
    void noteClockSet(std::int64_t monoNs) { storm_.noteSet(monoNs); }

  private:
    int fd_ = -1;
    ClockSetStorm storm_;
};

} // namespace barhost
