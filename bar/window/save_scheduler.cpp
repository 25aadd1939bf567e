/*
 * Writes the settings when they differ from the last copy that reached the disk. changed() starts
 * a wait, the timer's message leads to settle(), and settle() ends the wait, compares and saves.
 * With no timer, changed() goes straight to settle().
 */
#include "save_scheduler.h"

#include "config_file.h"

#include "pm/pmwin.h"

#include <QTextStream>

namespace barhost {

SaveTimer windowSaveTimer(HAB hab, const HWND& hwnd, ULONG id) {
    // The window by reference: the timer is made before the window is.
    return SaveTimer{[hab, &hwnd, id](ULONG ms) { return WinStartTimer(hab, hwnd, id, ms) != 0; },
                     [hab, &hwnd, id] { WinStopTimer(hab, hwnd, id); }};
}

SaveScheduler::SaveScheduler(QString path, std::function<BarConfig()> current, SaveTimer timer,
                             std::function<void()> settled)
    : path_(std::move(path)), current_(std::move(current)), timer_(std::move(timer)),
      settled_(std::move(settled)) {}

void SaveScheduler::changed() {
    // A later change does not restart the wait, so a steady stream of changes cannot put off the
    // write.
    if (pending_) return;
    pending_ = timer_.start(kSaveAfterMs);
    if (!pending_) settle();
}

void SaveScheduler::cancel() {
    if (pending_) timer_.stop();
    pending_ = false;
}

void SaveScheduler::settle() {
    cancel();
    saveIfChanged();
    if (settled_) settled_();
}

bool SaveScheduler::saveIfChanged() {
    BarConfig now = current_();
    // Until one write has succeeded there is nothing to compare with, so the first call writes.
    if (saved_ && now == lastSaved_) return true;
    return write(now);
}

bool SaveScheduler::save() {
    return write(current_());
}

bool SaveScheduler::write(const BarConfig& now) {
    QString error;
    if (!saveConfig(path_, now, &error)) {
        QTextStream(stderr) << QStringLiteral("barhost: cannot save the settings: ") << error
                            << Qt::endl;
        return false;
    }
    // Set only after success: a failed write leaves the old copy, and the next saveIfChanged()
    // tries again.
    lastSaved_ = now;
    saved_ = true;
    return true;
}

} // namespace barhost
