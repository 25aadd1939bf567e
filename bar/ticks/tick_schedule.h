// When the clocks must be repainted: a few milliseconds after the moment a
// shown value changes, never before. Pure: the time is handed in.
#pragma once

#include "pm/os2def.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace barhost {

// One reading of everything a shown value depends on.
struct TimeReading {
    std::int64_t realNs = 0;     // CLOCK_REALTIME
    std::int32_t utcOffsetS = 0; // the system's zone: local time minus UTC at that instant
    std::uint32_t uptimeMs = 0;  // the millisecond count, modulo 2^32
    // The zones of clocks that have their own, as utcOffsetS (ClockFace::zone).
    std::vector<std::int32_t> zoneOffsetsS = {};
};

// What one clock shows, as far as pacing cares.
struct ClockFace {
    LONG displayType = 0;
    ULONG appearance = 0;
    // Its index in TimeReading::zoneOffsetsS; -1 (or one the reading lacks): the system's zone.
    int zone = -1;
};

enum class Granularity { None, Second, Minute, Hour, Day };

// The shortest period in which a clock's picture can change. The colon between
// hour and minute blinks with the second, so it counts as a second display.
Granularity granularityOf(const ClockFace& face);

// How late after a boundary the tick comes. The painter reads the same
// CLOCK_REALTIME as the timer, so the margin only has to cover a clock read a
// moment apart from it (the uptime's millisecond count) being surely past it.
inline constexpr std::int64_t kTickSlackNs = 1'000'000;

// CLOCK_REALTIME at which the next repaint is due, strictly after now, or
// nullopt when nothing shown can change.
std::optional<std::int64_t> nextTick(const TimeReading& now, const std::vector<ClockFace>& faces,
                                     std::int64_t slackNs = kTickSlackNs);

// Keeps the armed deadline and decides, at each wake-up of the timer, whether
// to repaint now.
class TickPacer {
  public:
    explicit TickPacer(std::int64_t slackNs = kTickSlackNs) : slackNs_(slackNs) {}

    // New faces: the deadline is computed again from now (no repaint implied),
    // unless a tick is already due: that one is kept.
    void setFaces(std::vector<ClockFace> faces, const TimeReading& now);
    // The timer woke, or was cancelled because the system clock was set. True
    // when the clocks must be repainted now (a set clock counts only when it
    // moved out of the period last painted); deadline() is the next one.
    bool wake(const TimeReading& now, bool clockWasSet);
    std::optional<std::int64_t> deadline() const { return deadline_; }

  private:
    std::int64_t slackNs_;
    std::vector<ClockFace> faces_;
    std::optional<std::int64_t> deadline_;
};

} // namespace barhost
