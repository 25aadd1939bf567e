#include "script.h"

#include "support/run_later.h"

#include <gtest/gtest.h>

namespace segtest {

namespace {
constexpr int kMaxTries = 500;
// A step that waits is tried again once the queue is empty and the display
// has had its turn.
constexpr ULONG kRetryMs = 10;
} // namespace

void Script::add(std::string name, std::function<bool()> step) {
    steps_.push_back({std::move(name), std::move(step)});
}

void Script::start() {
    next_ = 0;
    tries_ = 0;
    schedule();
}

void Script::schedule() {
    pmtest::runLater([this] {
        if (finished()) return;
        Step& step = steps_[next_];
        if (step.run()) {
            ++next_;
            tries_ = 0;
        } else if (++tries_ > kMaxTries) {
            ADD_FAILURE() << "step '" << step.name << "' never got what it waits for";
            next_ = steps_.size();
            return;
        }
        if (finished()) return;
        if (tries_ == 0)
            schedule();
        else
            pmtest::runAfter(kRetryMs, [this] { schedule(); });
    });
}

} // namespace segtest
