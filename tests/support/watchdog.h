// Guards a test that runs a modal loop: if the loop has not ended after the
// limit, the test fails and a WM_QUIT ends the loop. Should the loop not
// dispatch at all, a second guard ends the program after three times the
// limit so that nothing hangs.
#pragma once

#include "pm/pm.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace pmtest {

class Watchdog {
  public:
    explicit Watchdog(std::string what, ULONG ms = 5000);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    bool fired() const { return fired_; }

  private:
    void fire();
    std::string what_;
    ULONG ms_;
    ULONG timer_ = 0;
    bool fired_ = false;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread hardStop_;
};

} // namespace pmtest
