// The driver without a display: windows exist only as data. wait() sleeps
// until its timeout or a wake(); the pointer is wherever a test puts it; the
// system font is a fixed 7 x 14 pixels; a pop-up menu closes as soon as it
// opens, with the next choice a test scripted.
#include "driver/driver.h"
#include "driver/fd_watch.h"
#include "driver/null/null_driver_hooks.h"
#include "win/window.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace pm {
namespace {

struct NullState {
    POINTL pointer{0, 0};
    std::vector<pmx::NullFlush> flushes;
    std::deque<LONG> menuChoices;
    std::vector<pmx::NullPopup> popups;
};

NullState& nullState() {
    static NullState s;
    return s;
}

class NullDriver : public Driver {
  public:
    void windowCreated(Window&) override {}
    void windowDestroyed(Window&) override {}
    void windowChanged(Window&) override {}
    void flush(Window& w, std::span<const RECTL> dirty) override;
    void focusChanged(Window*) override {}
    void captureChanged(Window*) override {}
    POINTL pointerPos() override { return nullState().pointer; }
    SIZEL screenSize() override { return SIZEL{1024, 768}; }
    void wait(int timeoutMs) override;
    void wake() override;
    DialogUnits dialogUnits() override { return DialogUnits{7, 14}; }
    bool openPopup(const Window& menu, const PopupPlacement& placement,
                   PopupResult* result) override;
    void closePopup(HWND) override {}

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool woken_ = false;
};

void NullDriver::flush(Window& w, std::span<const RECTL> dirty) {
    for (const RECTL& box : dirty)
        nullState().flushes.push_back(pmx::NullFlush{w.hwnd, box});
}

bool NullDriver::openPopup(const Window& menu, const PopupPlacement& placement,
                           PopupResult* result) {
    NullState& s = nullState();
    s.popups.push_back(pmx::NullPopup{menu.hwnd, placement.at, placement.below, placement.from});
    result->closed = true;
    if (!s.menuChoices.empty()) {
        result->chosen = s.menuChoices.front();
        s.menuChoices.pop_front();
    }
    return true;
}

void NullDriver::wait(int timeoutMs) {
    if (windowFdWatched()) {
        // Nothing but a watched fd can bring input here: poll it, unless a
        // post is already waiting. (The layer's own watches bring no input:
        // without a window's, the wait is the one other threads can end.)
        {
            std::lock_guard lock(mutex_);
            if (woken_) {
                woken_ = false;
                return;
            }
        }
        beginFdWait();
        pollFdWatches(timeoutMs);
        return;
    }
    std::unique_lock lock(mutex_);
    auto woken = [this] { return woken_; };
    if (timeoutMs < 0)
        cv_.wait(lock, woken);
    else
        cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
    woken_ = false;
}

void NullDriver::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    cv_.notify_all();
}

} // namespace

std::unique_ptr<Driver> makeNullDriver() {
    return std::make_unique<NullDriver>();
}

} // namespace pm

namespace pmx {

void setNullPointerPos(POINTL pos) {
    pm::nullState().pointer = pos;
}
std::vector<NullFlush> nullDriverFlushes() {
    return pm::nullState().flushes;
}
void clearNullDriverFlushes() {
    pm::nullState().flushes.clear();
}
void scriptNullMenuChoice(LONG itemId) {
    pm::nullState().menuChoices.push_back(itemId);
}
std::vector<NullPopup> nullDriverPopups() {
    return pm::nullState().popups;
}
void clearNullDriverPopups() {
    pm::nullState().popups.clear();
    pm::nullState().menuChoices.clear();
}

} // namespace pmx
