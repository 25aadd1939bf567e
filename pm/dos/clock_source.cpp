// The one clock source that DosGetDateTime and DosQuerySysInfo read, and the
// fixed clock of tests and snapshots.
#include "pm/pmx_clock.h"
#include "pm/pmx_zone.h"

#include <cerrno>
#include <cstdlib>

namespace {

std::shared_ptr<pmx::ClockSource>& current() {
    static std::shared_ptr<pmx::ClockSource> source;
    return source;
}

// PM_CLOCK_START: a run fixed at a moment (tests of a whole program).
std::shared_ptr<pmx::ClockSource> startingClock() {
    const char* start = std::getenv("PM_CLOCK_START");
    if (!start || !*start) return pmx::realClock();
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(start, &end, 10);
    if (errno != 0 || *end != '\0') return pmx::realClock();
    return pmx::clockStartingAt(seconds);
}

} // namespace

namespace pmx {

DATETIME ClockSource::localDateTime(const std::string& zone) {
    return dateTimeIn(zone, now());
}

// A reading that names no moment of the system's zone stands for the epoch.
Instant FixedClock::now() {
    if (!reading_) return at_;
    return instantOfLocal("", *reading_).value_or(Instant{});
}

DATETIME FixedClock::localDateTime(const std::string& zone) {
    if (reading_ && (zone.empty() || !isTimeZoneName(zone))) return *reading_;
    return dateTimeIn(zone, now());
}

void setClockSource(std::shared_ptr<ClockSource> source) {
    current() = std::move(source);
}

ClockSource& clockSource() {
    if (!current()) current() = startingClock();
    return *current();
}

} // namespace pmx
