// The system's clock. Local time comes from the C library's view of the zone
// (TZ); the millisecond count from CLOCK_BOOTTIME, which keeps counting while
// the machine sleeps, as a count since boot should.
#include "dos/clock_real.h"
#include "pm/pmx.h"

namespace pm {

DATETIME localDateTimeAt(const timespec& now) {
    tm local{};
    localtime_r(&now.tv_sec, &local);
    DATETIME dt{};
    dt.hours = static_cast<UCHAR>(local.tm_hour);
    dt.minutes = static_cast<UCHAR>(local.tm_min);
    // As the C library gives it: 60 in a leap second, under a zone that counts them.
    dt.seconds = static_cast<UCHAR>(local.tm_sec);
    dt.hundredths = static_cast<UCHAR>(now.tv_nsec / 10000000);
    dt.day = static_cast<UCHAR>(local.tm_mday);
    dt.month = static_cast<UCHAR>(local.tm_mon + 1);
    dt.year = static_cast<USHORT>(local.tm_year + 1900);
    // Minutes west of UTC: positive west of Greenwich, negative east of it.
    dt.timezone = static_cast<SHORT>(-local.tm_gmtoff / 60);
    dt.weekday = static_cast<UCHAR>(local.tm_wday); // 0 is Sunday
    return dt;
}

ULONG millisecondCountAt(const timespec& sinceBoot) {
    const unsigned long long ms = static_cast<unsigned long long>(sinceBoot.tv_sec) * 1000ull +
                                  static_cast<unsigned long long>(sinceBoot.tv_nsec) / 1000000ull;
    return static_cast<ULONG>(ms & 0xFFFFFFFFull);
}

} // namespace pm

namespace {

class RealClock final : public pmx::ClockSource {
  public:
    DATETIME localDateTime() override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return pm::localDateTimeAt(now);
    }

    ULONG millisecondCount() override {
        timespec t{};
        clock_gettime(CLOCK_BOOTTIME, &t);
        return pm::millisecondCountAt(t);
    }
};

} // namespace

namespace pmx {

std::shared_ptr<ClockSource> realClock() {
    static std::shared_ptr<ClockSource> clock = std::make_shared<RealClock>();
    return clock;
}

} // namespace pmx
