// A settings file repaired at start, told where a desktop user looks: one
// notification through the session bus (org.freedesktop.Notifications). A bar
// started from the desktop has no terminal for its stderr.
#pragma once

#include "config_file.h"

#include <QString>

namespace barhost {

// The notification's words: the file, its first problem, where the copy is.
struct SettingsNotice {
    QString summary;
    QString body;
};
SettingsNotice repairedSettingsNotice(const QString& path, const LoadedConfig& loaded);

// Sends it when the load had anything to say; false when there was nothing to
// tell or no session bus to tell it on (stderr has it all the same). Needs
// the application (after WinInitialize); does not wait for an answer.
bool notifyRepairedSettings(const QString& path, const LoadedConfig& loaded);

} // namespace barhost
