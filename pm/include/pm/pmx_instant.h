// A moment of the wall clock, as the clock source hands it out and the time
// zones read it: this layer's own extension, never used by the plug-in.
#pragma once

namespace pmx {

// Whole seconds since 1970-01-01 00:00:00 UTC and the nanoseconds past them
// (0..999999999).
struct Instant {
    long long seconds = 0;
    long nanoseconds = 0;
};

} // namespace pmx
