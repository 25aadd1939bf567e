// Turning a colour index into the RGB that a fill shows.
#pragma once

#include "pm/os2def.h"

#include <cstdint>

namespace pm {

// An index of the default table, or CLR_DEFAULT, which stands for black as a
// foreground colour. False for anything else.
bool foregroundRgb(LONG colorIndex, std::uint32_t* rgb);

} // namespace pm
