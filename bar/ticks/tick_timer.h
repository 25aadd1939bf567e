// The fd side of tick pacing: a timerfd on CLOCK_REALTIME armed at an absolute
// deadline and cancelled by the kernel whenever the system clock is set (also
// on resume from suspend), so that the bar re-aligns at once. While the clock
// is set over and over (ClockSetStorm), it is armed by the time left instead,
// which no set cancels: the deadline is still worked out from the wall clock
// at each wake, so a jump of the clock shows at the next tick.
//
// Deadlines a whole second apart (the seconds shown) arm it once with a period
// of a second: the kernel then arms it again by itself at each expiry, and a
// deadline that is the one it already holds costs no call.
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
    // How often the kernel was asked to arm the timer.
    std::uint64_t armings() const { return armings_; }

    enum class Event { None, Fired, ClockWasSet };
    // Consumes what made the fd readable.
    Event take();
    // What take() does when the kernel says the clock was set: the next arm()
    // asks the kernel again, whatever the deadline.
    void noteClockSet(std::int64_t monoNs) {
        storm_.noteSet(monoNs);
        next_.reset();
    }

  private:
    int fd_ = -1;
    ClockSetStorm storm_;
    std::uint64_t armings_ = 0;
    // What the kernel holds: the absolute deadline it fires at next and the
    // period after it (0: none); nullopt when disarmed or armed by the time left.
    std::optional<std::int64_t> next_;
    std::int64_t periodNs_ = 0;
    std::optional<std::int64_t> lastAsked_; // the deadline asked for last
};

} // namespace barhost
