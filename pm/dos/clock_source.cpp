// The one clock source that DosGetDateTime and DosQuerySysInfo read.
#include "pm/pmx.h"

namespace {

std::shared_ptr<pmx::ClockSource>& current() {
    static std::shared_ptr<pmx::ClockSource> source;
    return source;
}

} // namespace

namespace pmx {

void setClockSource(std::shared_ptr<ClockSource> source) {
    current() = std::move(source);
}

ClockSource& clockSource() {
    if (!current()) current() = realClock();
    return *current();
}

} // namespace pmx
