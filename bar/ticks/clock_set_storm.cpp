/*
 * Counts sets less than a second apart; once the hold runs, even a lone set renews it.
 */
#include "clock_set_storm.h"

namespace barhost {

void ClockSetStorm::noteSet(std::int64_t monoNs) {
    const bool close =
        lastNs_ != std::numeric_limits<std::int64_t>::min() && monoNs - lastNs_ < kGapNs;
    inARow_ = close ? inARow_ + 1 : 1;
    lastNs_ = monoNs;
    if (inARow_ >= kSets || on(monoNs)) untilNs_ = monoNs + kHoldNs;
}

} // namespace barhost
