// The conversions behind the system's clock, apart from the reading itself.
#pragma once

#include "pm/os2def.h"

#include <ctime>

namespace pm {

// The wall-clock time `now` (CLOCK_REALTIME) in the process's local time zone.
DATETIME localDateTimeAt(const timespec& now);
// A time since boot as the 32-bit millisecond count (it wraps after 2^32 ms).
ULONG millisecondCountAt(const timespec& sinceBoot);

} // namespace pm
