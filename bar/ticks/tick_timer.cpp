/*
 * Wraps the timerfd and mirrors in next_ the absolute deadline the kernel holds. arm() skips its
 * call when that mirror already matches, so take() must advance or clear it after a wake, before
 * the next arm().
 */
#include "tick_timer.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>

namespace barhost {

TickTimer::TickTimer() {
    // Non-blocking, so take() with nothing pending gives None instead of stalling the caller.
    fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
}

TickTimer::~TickTimer() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

constexpr std::int64_t kSecondNs = 1'000'000'000;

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
    if (realNs && next_ && *realNs == *next_) return true; // the kernel holds it already
    itimerspec spec{};
    int flags = TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET;
    const std::optional<std::int64_t> previous = std::exchange(lastAsked_, realNs);
    next_.reset();
    periodNs_ = 0;
    if (realNs && storm_.on(nowNs(CLOCK_MONOTONIC))) {
        // A relative time on CLOCK_REALTIME runs on the monotonic clock.
        flags = 0;
        // A deadline already past would give zero or less, and zero disarms; 1 ns fires at once.
        // next_ stays empty here, so each arm() in a storm asks the kernel again.
        spec.it_value = toTimespec(std::max<std::int64_t>(1, *realNs - nowNs(CLOCK_REALTIME)));
    } else if (realNs) {
        // An all-zero value would disarm: the epoch itself is nudged by 1 ns.
        spec.it_value = toTimespec(*realNs > 0 ? *realNs : 1);
        // Asking for 5.001 s and then 6.001 s starts the period; a first deadline or any other gap
        // stays single.
        if (previous && *realNs - *previous == kSecondNs) {
            periodNs_ = kSecondNs;
            spec.it_interval = toTimespec(kSecondNs);
        }
        next_ = *realNs > 0 ? *realNs : 1;
    }
    ++armings_;
    if (timerfd_settime(fd_, flags, &spec, nullptr) == 0) return true;
    // Cleared so that asking for the same deadline again is not skipped.
    next_.reset();
    return false;
}

TickTimer::Event TickTimer::take() {
    std::uint64_t expirations = 0;
    ssize_t n = ::read(fd_, &expirations, sizeof expirations);
    // One read may report several expirations: with 5.001 s held and 3 counted, next_ becomes
    // 8.001 s.
    if (n == sizeof expirations) {
        // A period goes on by itself; a single deadline is spent.
        if (next_ && periodNs_ > 0)
            *next_ += std::int64_t(expirations) * periodNs_;
        else
            next_.reset();
        return Event::Fired;
    }
    if (n < 0 && errno == ECANCELED) {
        noteClockSet(nowNs(CLOCK_MONOTONIC));
        return Event::ClockWasSet;
    }
    return Event::None;
}

} // namespace barhost
