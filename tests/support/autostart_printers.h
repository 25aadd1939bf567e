// How a failure shows the state of the session's autostart entry: by name.
#pragma once

#include "autostart.h"

#include <ostream>

namespace barhost {

inline void PrintTo(AutostartState s, std::ostream* os) {
    static const char* const names[] = {"Off", "On", "Foreign"};
    *os << names[static_cast<int>(s)];
}

} // namespace barhost
