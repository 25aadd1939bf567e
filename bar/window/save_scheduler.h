// The settings file kept current: a change is written a quarter second after
// it, so that a burst of changes (a slider dragged, a colour list scrolled) is
// written once, and nothing is written while the settings stay as they are.
#pragma once

#include "bar_config.h"

#include "pm/os2def.h"

#include <QString>

#include <functional>

namespace barhost {

// The one-shot wake-up the scheduler waits on: start() false when no timer
// could be had (the change is then saved at once).
struct SaveTimer {
    std::function<bool(ULONG ms)> start;
    std::function<void()> stop;
};

// A PM timer of `id` on `hwnd`: its WM_TIMER is the scheduler's settle().
SaveTimer windowSaveTimer(HAB hab, const HWND& hwnd, ULONG id);

class SaveScheduler {
  public:
    // A change is saved this long after it: every change is on disk well
    // within the second the README promises.
    static constexpr ULONG kSaveAfterMs = 250;

    // `current` gives the settings as they are now; `settled` is told after
    // every settle(), saved or not.
    SaveScheduler(QString path, std::function<BarConfig()> current, SaveTimer timer,
                  std::function<void()> settled);

    // The settings may have changed: compared (and saved) kSaveAfterMs from
    // the first such call, at once when no timer can be had.
    void changed();
    // The time is up (or the bar is going): no more waiting, saved when changed.
    void settle();
    // Stops the wait without saving.
    void cancel();
    bool pending() const { return pending_; }
    const QString& path() const { return path_; }

    // Saves now when anything changed since the last save; false on a failed write.
    bool saveIfChanged();
    // Writes the settings as they are whatever was saved before; false on a failed write.
    bool save();

  private:
    bool write(const BarConfig& now);

    QString path_;
    std::function<BarConfig()> current_;
    SaveTimer timer_;
    std::function<void()> settled_;
    BarConfig lastSaved_;
    bool saved_ = false;
    bool pending_ = false;
};

} // namespace barhost
