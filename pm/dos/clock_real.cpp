// The system's clock: the wall clock (CLOCK_REALTIME), turned into local time
// by the zone of whoever reads it, and the millisecond count from
// CLOCK_BOOTTIME, which keeps counting while the machine sleeps, as a count
// since boot should.
#include "dos/clock_real.h"
#include "pm/pmx_clock.h"

namespace pm {

ULONG millisecondCountAt(const timespec& sinceBoot) {
    const unsigned long long ms = static_cast<unsigned long long>(sinceBoot.tv_sec) * 1000ull +
                                  static_cast<unsigned long long>(sinceBoot.tv_nsec) / 1000000ull;
    return static_cast<ULONG>(ms & 0xFFFFFFFFull);
}

} // namespace pm

namespace {

class RealClock final : public pmx::ClockSource {
  public:
    pmx::Instant now() override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return pmx::Instant{static_cast<long long>(now.tv_sec), now.tv_nsec};
    }

    ULONG millisecondCount() override {
        timespec t{};
        clock_gettime(CLOCK_BOOTTIME, &t);
        return pm::millisecondCountAt(t);
    }
};

class StartedClock final : public pmx::ClockSource {
  public:
    StartedClock(long long start, std::shared_ptr<pmx::ClockSource> base)
        : base_(std::move(base)), shift_(start - base_->now().seconds) {}
    pmx::Instant now() override {
        pmx::Instant t = base_->now();
        t.seconds += shift_;
        return t;
    }
    ULONG millisecondCount() override { return base_->millisecondCount(); }

  private:
    std::shared_ptr<pmx::ClockSource> base_;
    long long shift_;
};

} // namespace

namespace pmx {

std::shared_ptr<ClockSource> clockStartingAt(long long start, std::shared_ptr<ClockSource> base) {
    return std::make_shared<StartedClock>(start, std::move(base));
}

std::shared_ptr<ClockSource> realClock() {
    static std::shared_ptr<ClockSource> clock = std::make_shared<RealClock>();
    return clock;
}

} // namespace pmx
