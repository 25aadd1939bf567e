/*
 * Limits how long a modal loop may run, in two stages. A timer task reports a failure and posts
 * WM_QUIT if the loop still dispatches; a separate thread aborts the process if even that does not
 * help. Destruction calls off both.
 */
#include "support/watchdog.h"

#include "support/helper_window.h"
#include "support/pm_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace pmtest {

Watchdog::Watchdog(std::string what, ULONG ms) : what_(std::move(what)), ms_(ms) {
    timer_ = startTimerTask(ms_, [this] { fire(); });
    hardStop_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // With ms 5000 the abort comes after 15 seconds, leaving the timer's WM_QUIT time to work.
        if (done_.wait_for(lock, std::chrono::milliseconds(3 * ms_), [this] { return finished_; }))
            return;
        std::fprintf(stderr, "watchdog: %s did not end and does not dispatch; aborting\n",
                     what_.c_str());
        std::fflush(stderr);
        std::abort();
    });
}

Watchdog::~Watchdog() {
    // Comes first because the stored task holds a pointer to this object.
    stopTimerTask(timer_);
    if (fired_) {
        // The WM_QUIT meant for the stuck loop must not end the next one.
        QMSG qmsg;
        while (WinPeekMsg(hab(), &qmsg, NULLHANDLE, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    {
        // Setting the flag under the lock keeps the thread from missing the wake-up between its
        // check and its wait.
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    done_.notify_all();
    hardStop_.join();
}

void Watchdog::fire() {
    fired_ = true;
    ADD_FAILURE() << "watchdog: " << what_ << " still running after " << ms_ << " ms";
    WinPostMsg(helperWindow(), WM_QUIT, nullptr, nullptr);
}

} // namespace pmtest
