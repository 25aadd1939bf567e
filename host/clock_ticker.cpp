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
    bool repaint = pacer_.wake(readSystemTime(), event == TickTimer::Event::ClockWasSet);
    arm();
    if (!repaint) return;
    for (const auto& t : targets_)
        WinSendMsg(t.hwnd, UM_REDRAW2, MPVOID, MPVOID);
    if (afterTick_) afterTick_();
}

void ClockTicker::arm() {
    timer_.arm(pacer_.deadline());
}

} // namespace barhost
