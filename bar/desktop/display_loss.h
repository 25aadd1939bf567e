// The display going away under a running bar (the X server ended or
// restarted). Qt then ends the program at once with exit status 1, from deep
// inside its event handling; while the guard lives, the settings are saved
// just before and one line says what happened, in place of Qt's own.
#pragma once

#include "bar_editor.h"

#include <QString>

namespace barhost {

class DisplayLossGuard {
  public:
    DisplayLossGuard(BarEditor& bar, QString configPath, QString display);
    ~DisplayLossGuard();
    DisplayLossGuard(const DisplayLossGuard&) = delete;
    DisplayLossGuard& operator=(const DisplayLossGuard&) = delete;
};

} // namespace barhost
