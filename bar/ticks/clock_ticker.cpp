/*
 * Turns timer expiries into UM_REDRAW2 messages. For each timer message the event is taken, the
 * time is read once, the pacer decides whether a repaint is due, and the timer is armed for the
 * new deadline before the windows are told. New targets are paced and armed likewise, without a
 * repaint.
 */
#include "clock_ticker.h"

#include "clock_contract/clock_block.h"
#include "clock_contract/host_commands.h"
#include "pm/pmwin.h"
#include "pm/pmx_fd_watch.h"
#include "pm/pmx_zone.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace barhost {

ClockTicker::ClockTicker(HWND owner, ULONG msg) {
    if (timer_.valid()) pmx::watchFd(timer_.fd(), owner, msg);
}

ClockTicker::~ClockTicker() {
    // The watch goes first: timer_ closes the fd only after this body.
    if (timer_.valid()) pmx::unwatchFd(timer_.fd());
}

void ClockTicker::setTargets(std::vector<Target> targets) {
    targets_ = std::move(targets);
    zones_.clear();
    std::vector<ClockFace> faces;
    for (auto& t : targets_) {
        t.face.zone = -1;
        if (!t.zone.empty()) {
            auto it = std::find(zones_.begin(), zones_.end(), t.zone);
            // Worked out before push_back, which may invalidate `it`. For a new zone the end
            // position is the index it is about to get: a second distinct zone gets 1.
            t.face.zone = static_cast<int>(it - zones_.begin());
            if (it == zones_.end()) zones_.push_back(t.zone);
        }
        faces.push_back(t.face);
    }
    // The time is read only once zones_ is rebuilt, since the faces index the offsets in its
    // order.
    pacer_.setFaces(std::move(faces), readTime());
    arm();
}

TimeReading ClockTicker::readTime() const {
    timespec real{}, boot{};
    clock_gettime(CLOCK_REALTIME, &real);
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const pmx::Instant at{static_cast<long long>(real.tv_sec), real.tv_nsec};
    TimeReading r;
    r.realNs = std::int64_t{real.tv_sec} * 1'000'000'000 + real.tv_nsec;
    r.utcOffsetS = pmx::utcOffsetIn("", at);
    for (const std::string& zone : zones_)
        r.zoneOffsetsS.push_back(pmx::utcOffsetIn(zone, at));
    std::uint64_t ms = std::uint64_t(boot.tv_sec) * 1000 + std::uint64_t(boot.tv_nsec) / 1'000'000;
    // Keeps the count modulo 2^32, so it starts again from 0 after about 49.7 days.
    r.uptimeMs = static_cast<std::uint32_t>(ms);
    return r;
}

void ClockTicker::onTimerMessage() {
    TickTimer::Event event = timer_.take();
    const TimeReading now = readTime();
    bool repaint = pacer_.wake(now, event == TickTimer::Event::ClockWasSet);
    // Runs without a repaint too, because take() may have dropped the deadline held.
    arm();
    if (!repaint) return;
    writeLog("tick", now.realNs);
    for (const auto& t : targets_)
        WinSendMsg(t.hwnd, UM_REDRAW2, MPVOID, MPVOID);
    if (afterTick_) afterTick_();
}

bool ClockTicker::logTicksTo(const char* path) {
    tickLog_.reset(std::fopen(path, "a"));
    return tickLog_ != nullptr;
}

void ClockTicker::logEvent(const char* what) {
    if (tickLog_) writeLog(what, readTime().realNs);
}

void ClockTicker::writeLog(const char* what, std::int64_t realNs) {
    if (!tickLog_) return;
    // One write of a line put together here: the log is read while the bar
    // runs, and stdio's formatting would cost the measured tick more than
    // the tick's own work.
    char line[96];
    // At most 64 bytes of `what` are kept, leaving 32 for the space, up to 20 characters of number
    // and the line break.
    const std::size_t head = std::min(std::strlen(what), sizeof line - 32);
    std::memcpy(line, what, head);
    line[head] = ' ';
    char* end = std::to_chars(line + head + 1, line + sizeof line - 1, realNs).ptr;
    *end++ = '\n';
    [[maybe_unused]] const ssize_t n =
        ::write(fileno(tickLog_.get()), line, std::size_t(end - line));
}

void ClockTicker::arm() {
    timer_.arm(pacer_.deadline());
}

} // namespace barhost
