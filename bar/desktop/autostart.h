// Starting the bar with the desktop session: an entry in the session's
// autostart folder ($XDG_CONFIG_HOME/autostart/, else ~/.config/autostart/),
// a desktop entry that runs this barhost on these settings.
#pragma once

#include <QString>

namespace barhost {

struct AutostartEntry {
    QString path;    // the entry's file
    QByteArray text; // what it holds while the bar starts with the session
};

// The entry for a bar of `program` (an absolute path) on `configPath` (empty:
// the default settings, and the entry is barhost.desktop; another file gets an
// entry of its own, barhost-<12 hex digits>.desktop, and --config in the
// command) with `pluginPath` (empty: the default). Relative paths are made
// absolute from the current folder: the session starts the bar elsewhere.
AutostartEntry autostartEntry(const QString& xdgConfigHome, const QString& home,
                              const QString& program, const QString& configPath,
                              const QString& pluginPath);

// One argument of a desktop entry's Exec line: in double quotes with ", `, $
// and \ escaped, % doubled, and the line's own escapes (\\, \n, \t, \r) on
// top, so that a launcher hands the program exactly these characters.
QString execArgument(const QString& argument);

enum class AutostartState { Off, On, Foreign };
// On: our entry is there; Foreign: a file of that name that barhost did not
// write (left alone by the two calls below).
AutostartState autostartState(const AutostartEntry& entry);

// Writes the entry (atomically, the folder made when missing). False and the
// reason when it cannot be written, or when the file is not ours.
bool enableAutostart(const AutostartEntry& entry, QString* error);
// Removes our entry and nothing else; true when there is none afterwards.
bool disableAutostart(const AutostartEntry& entry, QString* error);

} // namespace barhost
