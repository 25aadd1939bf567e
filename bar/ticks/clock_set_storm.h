// The system clock set again and again: a virtual machine's time agent may
// step it ten times a second, and every set wakes a timer armed to be
// cancelled by one. Three sets less than a second apart start a storm, which
// holds for ten minutes after the last set seen.
#pragma once

#include <cstdint>
#include <limits>

namespace barhost {

class ClockSetStorm {
  public:
    // A set of the clock seen at `monoNs` (CLOCK_MONOTONIC).
    void noteSet(std::int64_t monoNs);
    bool on(std::int64_t monoNs) const { return monoNs < untilNs_; }

    static constexpr std::int64_t kGapNs = 1'000'000'000;
    static constexpr int kSets = 3;
    static constexpr std::int64_t kHoldNs = 600'000'000'000;

  private:
    std::int64_t lastNs_ = std::numeric_limits<std::int64_t>::min();
    int inARow_ = 0;
    std::int64_t untilNs_ = std::numeric_limits<std::int64_t>::min();
};

} // namespace barhost
