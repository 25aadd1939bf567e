/*
 * Composes the desktop entry that starts the bar with the session, and writes, recognises and
 * removes it. autostartEntry works out path and text without touching the disk; the other calls
 * take that entry and compare it with the file found there. A marker line in the text tells our
 * own files from others, and both enabling and disabling ask autostartState about it first. The
 * file name depends on the settings path, so bars on different settings files have separate
 * entries.
 */
#include "autostart.h"

#include "atomic_file.h"
#include "config_file.h"
#include "whole_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace barhost {

namespace {

// Marks an entry as one barhost wrote: only such a file is ever replaced or removed.
constexpr char kMarkKey[] = "X-BarHost-Settings=";

// The escapes of a desktop entry's string values.
QString escapedValue(const QString& value) {
    QString out;
    for (QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

// Empty stands for the default and has to stay empty, as callers test for it.
QString absolute(const QString& path) {
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

QString autostartFolder(const QString& xdgConfigHome, const QString& home) {
    // A relative XDG_CONFIG_HOME is passed over like an unset one, as the base directory rules
    // ask.
    const QString base = (!xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome))
                             ? xdgConfigHome
                             : home + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}

QString entryFileName(const QString& configPath) {
    if (configPath.isEmpty()) return QStringLiteral("barhost.desktop");
    // The first 12 hex digits are 6 bytes of the hash. The name follows the exact path bytes, so
    // the path must already be absolute, or one settings file would get different entries from
    // different folders.
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(configPath), QCryptographicHash::Sha256);
    return QStringLiteral("barhost-%1.desktop").arg(QString::fromLatin1(hash.toHex().left(12)));
}

// The key has to start a line; the same text further along, in a comment or a value, does not
// count.
bool isOurs(const QByteArray& content) {
    for (const QByteArray& line : content.split('\n'))
        if (line.startsWith(kMarkKey)) return true;
    return false;
}

} // namespace

// Two layers of escapes, the quoting first and the string value's second, because a launcher
// undoes them in the opposite order. $x becomes \$x and then \\$x; one backslash ends up as four;
// 50% becomes 50%%.
QString execArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%'); // not a field code
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return escapedValue(quoted);
}

AutostartEntry autostartEntry(const QString& xdgConfigHome, const QString& home,
                              const QString& program, const QString& configPath,
                              const QString& pluginPath) {
    const QString config = absolute(configPath);
    const QString plugin = absolute(pluginPath);
    QString exec = execArgument(program);
    if (!config.isEmpty()) exec += QStringLiteral(" --config ") + execArgument(config);
    if (!plugin.isEmpty()) exec += QStringLiteral(" --plugin ") + execArgument(plugin);
    const QString settings = config.isEmpty() ? defaultConfigPath(xdgConfigHome, home) : config;
    // All four values go in through one arg call, which replaces the markers in a single pass.
    // With chained calls, a %2 inside a settings path would be taken for a marker. TryExec holds a
    // plain path, so it gets the value escapes but no quotes.
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=BarHost\n"
                       "Comment=A seven-segment clock bar, started with the "
                       "session\n"
                       "Exec=%1\n"
                       "TryExec=%2\n"
                       "Terminal=false\n"
                       "%3%4\n")
            .arg(exec, escapedValue(program), QLatin1String(kMarkKey), escapedValue(settings));
    AutostartEntry entry;
    entry.path = autostartFolder(xdgConfigHome, home) + QLatin1Char('/') + entryFileName(config);
    entry.text = text.toUtf8();
    return entry;
}

AutostartState autostartState(const AutostartEntry& entry) {
    struct stat st {};
    // lstat looks at the link itself: a symbolic link of this name is Foreign even when its target
    // carries our marker.
    if (::lstat(QFile::encodeName(entry.path).constData(), &st) != 0) return AutostartState::Off;
    if (!S_ISREG(st.st_mode)) return AutostartState::Foreign;
    QFile f(entry.path);
    // A file that cannot be read cannot be shown to be ours, so it is left alone.
    if (!f.open(QIODevice::ReadOnly)) return AutostartState::Foreign;
    return isOurs(f.readAll()) ? AutostartState::On : AutostartState::Foreign;
}

bool enableAutostart(const AutostartEntry& entry, QString* error) {
    // Only Foreign stops here. An entry of ours is written anew, which brings a changed program or
    // plug-in path up to date.
    if (autostartState(entry) == AutostartState::Foreign) {
        *error = QStringLiteral("%1 is there already and was not written by barhost; left as it is")
                     .arg(entry.path);
        return false;
    }
    const QString folder = QFileInfo(entry.path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("%1: cannot create the folder").arg(folder);
        return false;
    }
    // The text is written in full to a file beside the entry before commitFile puts it in place,
    // so a failed write leaves an existing entry as it was. Both failure paths remove the
    // temporary file.
    const QString temp = tempPathBeside(entry.path);
    QString reason;
    if (!writeWholeFile(temp, entry.text, &reason)) {
        QFile::remove(temp);
        *error = QStringLiteral("%1: %2").arg(temp, reason);
        return false;
    }
    if (!commitFile(temp, entry.path, error)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool disableAutostart(const AutostartEntry& entry, QString* error) {
    switch (autostartState(entry)) {
    case AutostartState::Off: return true;
    case AutostartState::Foreign:
        *error = QStringLiteral("%1 was not written by barhost; left as it is").arg(entry.path);
        return false;
    case AutostartState::On: break;
    }
    // Reached only in state On, so the file carried our marker when it was looked at.
    if (QFile::remove(entry.path)) return true;
    *error = QStringLiteral("%1: cannot be removed").arg(entry.path);
    return false;
}

} // namespace barhost
