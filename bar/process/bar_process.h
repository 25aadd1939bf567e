// The bar as a process: the signals it answers (SIGINT and SIGTERM end it,
// SIGUSR1 writes the handle counts when asked to, others go to whoever
// subscribed), and how it ends: the settings written, then the message loop
// left; a second request ends the process at once.
#pragma once

#include "counts_report.h"
#include "signal_pipe.h"

#include "pm/os2def.h"

#include <functional>
#include <map>
#include <memory>

namespace barhost {

// What the process needs of the window it runs.
class ProcessWindow {
  public:
    // Writes the settings as they are, whatever was saved before.
    virtual void saveForExit() = 0;
    // Leaves the message loop (WM_QUIT).
    virtual void endMessageLoop() = 0;

  protected:
    ~ProcessWindow() = default;
};

class BarProcess {
  public:
    explicit BarProcess(ProcessWindow& window) : window_(window) {}
    ~BarProcess();
    BarProcess(const BarProcess&) = delete;
    BarProcess& operator=(const BarProcess&) = delete;

    // Catches SIGINT and SIGTERM on a pipe the PM loop watches: `msg` to
    // `hwnd` when a signal came, to be answered with signalsArrived().
    void watchSignals(HWND hwnd, ULONG msg);
    // The signals' defaults back; nothing more is caught.
    void stopWatching();
    void signalsArrived();

    // Catches `sig` too (while watching) and calls `handler` when it comes;
    // a null handler only stops the calls.
    void onSignal(int sig, std::function<void()> handler);
    // From now on SIGUSR1 appends the PM layer's handle counts to the
    // report's file (counts_report.h); while watching.
    void reportCounts(std::unique_ptr<CountsReport> report);

    // Settings first: a second request ends the program at once. Written
    // even when unchanged, so that a file taken away while the bar ran comes back.
    void requestQuit();

  private:
    ProcessWindow& window_;
    std::unique_ptr<SignalPipe> pipe_;
    std::unique_ptr<CountsReport> counts_; // only with --counts-file
    std::map<int, std::function<void()>> handlers_;
    bool quitting_ = false;
};

} // namespace barhost
