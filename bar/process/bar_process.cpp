/*
 * Receives signals as window messages and acts on them in the PM loop. watchSignals must come
 * first, because the other subscriptions do nothing without the pipe; signalsArrived then drains
 * it and passes each signal to quitting, the counts or a handler.
 */
#include "bar_process.h"

#include "terminal_mode.h"

#include "pm/pmx_fd_watch.h"
#include "pm/pmx_handle_counts.h"

#include <csignal>
#include <unistd.h>

namespace barhost {

BarProcess::~BarProcess() {
    stopWatching();
}

void BarProcess::watchSignals(HWND hwnd, ULONG msg) {
    pipe_ = std::make_unique<SignalPipe>(std::initializer_list<int>{SIGINT, SIGTERM});
    pmx::watchFd(pipe_->readFd(), hwnd, msg);
}

void BarProcess::stopWatching() {
    // Unwatched while the pipe still exists, since its descriptor names the watch.
    if (pipe_) pmx::unwatchFd(pipe_->readFd());
    pipe_.reset();
    handlers_.clear();
}

void BarProcess::onSignal(int sig, std::function<void()> handler) {
    if (!pipe_) return;
    // A null handler keeps its entry, so a signal is added to the pipe only once here.
    const bool caught = handlers_.count(sig) != 0;
    handlers_[sig] = std::move(handler);
    if (!caught) pipe_->add(sig);
}

void BarProcess::reportCounts(std::unique_ptr<CountsReport> report) {
    if (!pipe_ || !report) return;
    counts_ = std::move(report);
    pipe_->add(SIGUSR1);
}

void BarProcess::signalsArrived() {
    if (!pipe_) return;
    for (int sig : pipe_->take()) {
        if (sig == SIGINT || sig == SIGTERM) {
            requestQuit();
        } else if (sig == SIGUSR1 && counts_) {
            counts_->write(pmx::handleCounts());
        } else if (auto h = handlers_.find(sig); h != handlers_.end() && h->second) {
            h->second();
        }
    }
}

void BarProcess::requestQuit() {
    window_.saveForExit();
    if (quitting_) {
        // _exit runs no destructors, so leaving terminal mode cannot be left to them.
        leaveTerminalMode();
        ::_exit(1);
    }
    quitting_ = true;
    window_.endMessageLoop();
}

} // namespace barhost
