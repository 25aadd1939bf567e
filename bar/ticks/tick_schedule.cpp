#include "tick_schedule.h"

#include "clock_contract/clock_block.h"

#include <algorithm>

namespace barhost {

namespace {

constexpr std::int64_t kNsPerS = 1'000'000'000;
constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr std::int64_t kMsCountWrap = std::int64_t{1} << 32;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t periodSeconds(Granularity g) {
    switch (g) {
    case Granularity::Second: return 1;
    case Granularity::Minute: return 60;
    case Granularity::Hour: return 3600;
    case Granularity::Day: return 86400;
    case Granularity::None: break;
    }
    return 0;
}

// First boundary + slack strictly after t, on a grid of period p starting at 0.
std::int64_t nextOnGrid(std::int64_t t, std::int64_t p, std::int64_t slack) {
    return (floorDiv(t - slack, p) + 1) * p + slack;
}

std::int32_t offsetOf(const TimeReading& now, int zone) {
    if (zone < 0 || zone >= static_cast<int>(now.zoneOffsetsS.size())) return now.utcOffsetS;
    return now.zoneOffsetsS[static_cast<std::size_t>(zone)];
}

std::int64_t nextWallTick(const TimeReading& now, int zone, Granularity g, std::int64_t slack) {
    std::int64_t offsetNs = std::int64_t{offsetOf(now, zone)} * kNsPerS;
    std::int64_t local = now.realNs + offsetNs;
    std::int64_t next = nextOnGrid(local, periodSeconds(g) * kNsPerS, slack) - offsetNs;
    // A daylight-saving change moves local midnight; look again at the next hour.
    if (g == Granularity::Day)
        next = std::min(next, nextOnGrid(local, 3600 * kNsPerS, slack) - offsetNs);
    return next;
}

std::int64_t nextUptimeTick(const TimeReading& now, Granularity g, std::int64_t slack) {
    std::int64_t slackMs = (slack + kNsPerMs - 1) / kNsPerMs;
    std::int64_t ms = now.uptimeMs;
    std::int64_t next = nextOnGrid(ms, periodSeconds(g) * 1000, slackMs);
    // At the wrap of the count the uptime starts again from zero.
    next = std::min(next, kMsCountWrap + slackMs);
    return now.realNs + (next - ms) * kNsPerMs;
}

} // namespace

Granularity granularityOf(const ClockFace& face) {
    if (face.displayType != CLOCKTYPE_CLOCK && face.displayType != CLOCKTYPE_UPTIME)
        return Granularity::None;
    ULONG a = face.appearance;
    if ((a & SHOW_SECOND) || ((a & SHOW_HOUR) && (a & SHOW_MINUTE))) return Granularity::Second;
    if (a & SHOW_MINUTE) return Granularity::Minute;
    if (a & SHOW_HOUR) return Granularity::Hour;
    if (a & (SHOW_DAY | SHOW_MONTH | SHOW_YEAR)) return Granularity::Day;
    return Granularity::None;
}

std::optional<std::int64_t> nextTick(const TimeReading& now, const std::vector<ClockFace>& faces,
                                     std::int64_t slackNs) {
    std::optional<std::int64_t> best;
    for (const ClockFace& face : faces) {
        Granularity g = granularityOf(face);
        if (g == Granularity::None) continue;
        std::int64_t t = face.displayType == CLOCKTYPE_UPTIME
                             ? nextUptimeTick(now, g, slackNs)
                             : nextWallTick(now, face.zone, g, slackNs);
        if (!best || t < *best) best = t;
    }
    return best;
}

void TickPacer::setFaces(std::vector<ClockFace> faces, const TimeReading& now) {
    faces_ = std::move(faces);
    // A tick that is due and not yet served stays due: a setting changed just
    // after a second began, while the loop was busy, must not swallow that
    // second. The next wake repaints and goes on with the new faces.
    if (deadline_ && now.realNs >= *deadline_) return;
    deadline_ = nextTick(now, faces_, slackNs_);
}

bool TickPacer::wake(const TimeReading& now, bool clockWasSet) {
    const std::optional<std::int64_t> next = nextTick(now, faces_, slackNs_);
    bool due = deadline_ && now.realNs >= *deadline_;
    // Some machines have their clock stepped many times a second by a time
    // agent, each step a few milliseconds. A step that leaves every clock in
    // the period it was painted in changes nothing shown; one back across a
    // boundary moves the next boundary, one forward across it is due.
    if (clockWasSet && (!deadline_ || next != deadline_)) due = true;
    deadline_ = next;
    return due;
}

} // namespace barhost
