/*
 * Repaints the clocks when their faces are due: the timer's descriptor wakes the owner window,
 * whose call to onTimerMessage asks the pacer, sets the timer for the next deadline and sends the
 * redraws.
 */
#include "clock_ticker.h"

#include "plugin/clock_data.h"
#include "pm/pmwin.h"
#include "pm/pmx.h"

namespace barhost {

ClockTicker::ClockTicker(HWND owner, ULONG msg) {
    if (timer_.valid()) pmx::watchFd(timer_.fd(), owner, msg);
}

ClockTicker::~ClockTicker() {
    if (timer_.valid()) pmx::unwatchFd(timer_.fd());
}

void ClockTicker::setTargets(std::vector<Target> targets) {
    targets_ = std::move(targets);
    std::vector<ClockFace> faces;
    for (const auto& t : targets_)
        faces.push_back(t.face);
    pacer_.setFaces(std::move(faces), readSystemTime());
    arm();
}

void ClockTicker::onTimerMessage() {
    TickTimer::Event event = timer_.take();
    const TimeReading now = readSystemTime();
    bool repaint = pacer_.wake(now, event == TickTimer::Event::ClockWasSet);
    // Armed before the early return, so a wake that repaints nothing still leads to the next one,
    // and before the redraws, so slow painting does not hold it up.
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
    if (tickLog_) writeLog(what, readSystemTime().realNs);
}

void ClockTicker::writeLog(const char* what, std::int64_t realNs) {
    if (!tickLog_) return;
    std::fprintf(tickLog_.get(), "%s %lld\n", what, static_cast<long long>(realNs));
    // Flushed line by line, so the entries are not lost if the program ends through _exit.
    std::fflush(tickLog_.get());
}

void ClockTicker::arm() {
    timer_.arm(pacer_.deadline());
}

} // namespace barhost
