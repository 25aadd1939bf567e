// One time zone of the system's zone data and the local time of an instant in
// it. The zone's offset is kept for the span of time up to its next
// transition, so that a reading costs a comparison and some arithmetic, and
// the zone data is asked again only when the span is left.
#pragma once

#include "pm/os2def.h"
#include "pm/pmx_instant.h"

#include <QTimeZone>

#include <string>

namespace pm {

class Zone {
  public:
    Zone(QTimeZone zone, std::string name);

    // Local time minus UTC, in seconds, at `seconds` since the epoch.
    int offsetAt(long long seconds);
    const std::string& name() const { return name_; }
    const QTimeZone& qtZone() const { return zone_; }

  private:
    QTimeZone zone_;
    std::string name_;
    bool known_ = false;
    long long from_ = 0;  // the offset holds from here ...
    long long until_ = 0; // ... to just before here (the next transition)
    int offset_ = 0;
};

// The zone of that name, made once and kept for the life of the process;
// nullptr when the name is not one of the zone data (pmx::isTimeZoneName).
Zone* namedZone(const std::string& name);

// The calendar date and time `offsetS` seconds away from UTC at `at`, with the
// weekday (0 Sunday) and the zone's offset in minutes west of Greenwich.
DATETIME dateTimeAt(const pmx::Instant& at, int offsetS);

} // namespace pm
