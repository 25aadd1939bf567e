/*
 * Wraps one timerfd: arm sets or clears its deadline, take reads it and tells expiry from a clock
 * change. If creation failed, fd_ stays negative and arm refuses.
 */
#include "tick_timer.h"

#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace barhost {

TickTimer::TickTimer() {
    fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
}

TickTimer::~TickTimer() {
    if (fd_ >= 0) ::close(fd_);
}

bool TickTimer::arm(std::optional<std::int64_t> realNs) {
    if (fd_ < 0) return false;
    itimerspec spec{};
    if (realNs) {
        // An all-zero value would disarm: the epoch itself is nudged by 1 ns.
        std::int64_t t = *realNs > 0 ? *realNs : 1;
        // 1,500,000,000 ns becomes 1 s and 500,000,000 ns; tv_nsec has to stay below one second.
        spec.it_value.tv_sec = static_cast<time_t>(t / 1'000'000'000);
        spec.it_value.tv_nsec = static_cast<long>(t % 1'000'000'000);
    }
    return timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
}

TickTimer::Event TickTimer::take() {
    std::uint64_t expirations = 0;
    // The fd is non-blocking, so with nothing pending the read fails at once and the result is
    // None.
    ssize_t n = ::read(fd_, &expirations, sizeof expirations);
    if (n == sizeof expirations) return Event::Fired;
    if (n < 0 && errno == ECANCELED) return Event::ClockWasSet;
    return Event::None;
}

} // namespace barhost
