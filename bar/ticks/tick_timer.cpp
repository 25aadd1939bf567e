#include "tick_timer.h"

#include <algorithm>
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

namespace {

std::int64_t nowNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

timespec toTimespec(std::int64_t ns) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    t.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    return t;
}

} // namespace

bool TickTimer::arm(std::optional<std::int64_t> realNs) {
    if (fd_ < 0) return false;
    itimerspec spec{};
    int flags = TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET;
    if (realNs && storm_.on(nowNs(CLOCK_MONOTONIC))) {
        // A relative time on CLOCK_REALTIME runs on the monotonic clock.
        flags = 0;
        spec.it_value = toTimespec(std::max<std::int64_t>(1, *realNs - nowNs(CLOCK_REALTIME)));
    } else if (realNs) {
        // An all-zero value would disarm: the epoch itself is nudged by 1 ns.
        spec.it_value = toTimespec(*realNs > 0 ? *realNs : 1);
    }
    return timerfd_settime(fd_, flags, &spec, nullptr) == 0;
}

TickTimer::Event TickTimer::take() {
    std::uint64_t expirations = 0;
    ssize_t n = ::read(fd_, &expirations, sizeof expirations);
    if (n == sizeof expirations) return Event::Fired;
    if (n < 0 && errno == ECANCELED) {
        noteClockSet(nowNs(CLOCK_MONOTONIC));
        return Event::ClockWasSet;
    }
    return Event::None;
}

} // namespace barhost
