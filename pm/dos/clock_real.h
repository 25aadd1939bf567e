// The conversion behind the system's millisecond count, apart from the reading itself.
#pragma once

#include "pm/os2def.h"

#include <ctime>

namespace pm {

// A time since boot as the 32-bit millisecond count (it wraps after 2^32 ms).
ULONG millisecondCountAt(const timespec& sinceBoot);

} // namespace pm
