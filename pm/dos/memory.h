// Memory objects (DosAllocMem, DosFreeMem), as the rest of the layer sees them.
#pragma once

#include <cstddef>

namespace pm {
// Objects allocated and not yet freed, for pmx::handleCounts.
std::size_t liveMemoryObjectCount();
} // namespace pm
