// The default colour table's values: this layer's own extension, for the host
// and the tests, never the plug-in.
#pragma once

#include "os2def.h"

#include <cstdint>

namespace pmx {

// True and the 0xRRGGBB value for a known index.
bool colorRgb(LONG colorIndex, std::uint32_t* rgb);

} // namespace pmx
