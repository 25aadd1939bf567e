// Sends UM_REDRAW2 to the clock windows when a shown value changes: a timerfd
// watched by the PM loop, paced by TickPacer.
#pragma once

#include "tick_schedule.h"
#include "tick_timer.h"

#include "clock_contract/host_commands.h"
#include "pm/os2def.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace barhost {

class ClockTicker {
  public:
    // owner gets `msg` when the timer's fd is readable and passes it to onTimerMessage().
    ClockTicker(HWND owner, ULONG msg);
    ~ClockTicker();
    ClockTicker(const ClockTicker&) = delete;
    ClockTicker& operator=(const ClockTicker&) = delete;

    bool valid() const { return timer_.valid(); }

    struct Target {
        HWND hwnd;
        ClockFace face;        // its zone is set from `zone`
        std::string zone = {}; // the window's time zone; empty: the system's
    };
    void setTargets(std::vector<Target> targets);
    void onTimerMessage();
    // Called after every repaint the ticker sent (the terminal view redraws then).
    void setAfterTick(std::function<void()> f) { afterTick_ = std::move(f); }
    // Appends a line "tick <ns>" with the CLOCK_REALTIME reading of every
    // repaint tick to `path` (nanoseconds since the epoch). False when it
    // cannot be opened.
    bool logTicksTo(const char* path);
    // Adds the line "<what> <ns>" with the time now, when there is a log.
    void logEvent(const char* what);

  private:
    // Now, with the offsets of the targets' zones (the system's looked at again).
    TimeReading readTime() const;
    void arm();
    void writeLog(const char* what, std::int64_t realNs);

    TickTimer timer_;
    TickPacer pacer_;
    std::vector<Target> targets_;
    std::vector<std::string> zones_; // the targets' own zones, each once
    std::function<void()> afterTick_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> tickLog_{nullptr, &std::fclose};
};

} // namespace barhost
