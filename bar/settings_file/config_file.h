// Reading and writing the bar's settings file (INI). Writing is atomic: a
// reader, or a kill at any moment, sees the previous file or the new one.
#pragma once

#include "bar_config.h"

#include <QString>
#include <QStringList>

namespace barhost {

struct LoadedConfig {
    BarConfig config;
    QStringList warnings; // one line each, naming the file and the key
    QString keptAs;       // where the faulty file was copied, empty when none
};

// A missing file, or a missing key, gives the defaults without a warning.
// Faulty values get their defaults, and the file is copied beside itself
// (name.bad, or name.bad.N when that exists) so that the next save does not
// lose what the user wrote; a content already kept so is not copied again.
// Only a regular file is ever copied or moved.
LoadedConfig loadConfig(const QString& path);

// Empty when path names a regular file (through links) or nothing yet; else
// one line saying what it is instead. A bar refuses to start on such a path.
QString configPathProblem(const QString& path);
bool isRegularFile(const QString& path);

// Writes a temporary file in the same folder, flushes it to disk and renames it
// over path. The folder is created when missing. False and a reason on failure.
bool saveConfig(const QString& path, const BarConfig& config, QString* error);

// $XDG_CONFIG_HOME/barhost/barhost.conf, else ~/.config/barhost/barhost.conf.
QString defaultConfigPath(const QString& xdgConfigHome, const QString& home);
QString defaultConfigPath(); // from the environment

// The settings a clock gets when none are kept (what the plug-in gives type 0).
inline constexpr ClockSettings kPluginDefaults{CLOCKTYPE_CLOCK, 15,  -1, 100, HALIGN_LEFT,
                                               VALIGN_BOTTOM,   0x3F};

} // namespace barhost
