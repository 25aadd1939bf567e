// The clock source that DosGetDateTime and DosQuerySysInfo(QSV_MS_COUNT) read:
// this layer's own extension. The host and the tests fix the clock with it;
// the plug-in never uses it.
#pragma once

#include "os2def.h"
#include "pmx_instant.h"

#include <memory>
#include <optional>
#include <string>

namespace pmx {

// DosGetDateTime asks for the local time of the zone of the window whose
// procedure is running (setWindowTimeZone, pmx_zone.h).
class ClockSource {
  public:
    virtual ~ClockSource() = default;
    virtual Instant now() = 0;
    virtual ULONG millisecondCount() = 0; // milliseconds since boot, modulo 2^32
    // now() in `zone` (empty: the system's zone as it stands at this moment).
    virtual DATETIME localDateTime(const std::string& zone);
};

// The system's clock: CLOCK_REALTIME, and CLOCK_BOOTTIME for the millisecond count.
std::shared_ptr<ClockSource> realClock();

// `base` (the system's clock) moved by whole seconds so that it reads `start`
// now, and runs on from there at its pace (its seconds turn when the base's
// do). The millisecond count is the base's.
std::shared_ptr<ClockSource> clockStartingAt(long long start,
                                             std::shared_ptr<ClockSource> base = realClock());

// A clock that says what it is told. Reading it does not advance it.
class FixedClock : public ClockSource {
  public:
    FixedClock(Instant at, ULONG ms) : at_(at), ms_(ms) {}
    // A reading handed out as it is for the system's zone, whatever its fields
    // hold (tests of what a program makes of a reading). A window of another
    // zone reads the moment that it names in the system's zone.
    FixedClock(const DATETIME& systemLocal, ULONG ms) : reading_(systemLocal), ms_(ms) {}
    Instant now() override;
    ULONG millisecondCount() override { return ms_; }
    DATETIME localDateTime(const std::string& zone) override;
    void set(Instant at) {
        at_ = at;
        reading_.reset();
    }
    void set(const DATETIME& systemLocal) { reading_ = systemLocal; }
    void setMs(ULONG ms) { ms_ = ms; }

  private:
    std::optional<DATETIME> reading_;
    Instant at_;
    ULONG ms_;
};

// nullptr restores the real clock. Until one is set, the clock is the real
// one, or with PM_CLOCK_START=SECONDS (since 1970, UTC) in the environment
// clockStartingAt(SECONDS): a whole program run at a moment of its choosing.
void setClockSource(std::shared_ptr<ClockSource> source);
ClockSource& clockSource();

} // namespace pmx
