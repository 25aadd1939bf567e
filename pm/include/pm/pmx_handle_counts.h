// How many handles of each kind are alive, for the leak checks of the host and
// the tests: this layer's own extension, never used by the plug-in.
#pragma once

#include <cstddef>

namespace pmx {

struct HandleCounts {
    std::size_t windows = 0;
    std::size_t presentationSpaces = 0;
    std::size_t memoryObjects = 0;
    std::size_t modules = 0;
    std::size_t timers = 0;
    std::size_t queuedMessages = 0;
};
HandleCounts handleCounts();

} // namespace pmx
