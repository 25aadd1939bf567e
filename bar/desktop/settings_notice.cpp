#include "settings_notice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QVariantMap>

namespace barhost {

namespace {

// "barhost: FILE: " opens every warning; the notice names the file once.
QString withoutPrefix(const QString& warning, const QString& path) {
    const QString prefix = QStringLiteral("barhost: %1: ").arg(path);
    return warning.startsWith(prefix) ? warning.mid(prefix.size()) : warning;
}

// A session names its bus in the environment or keeps it at
// $XDG_RUNTIME_DIR/bus. Without either, the bus library would try to launch
// one of its own for the display, which would outlive the bar.
bool sessionHasABus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

} // namespace

SettingsNotice repairedSettingsNotice(const QString& path, const LoadedConfig& loaded) {
    SettingsNotice n;
    n.summary = QStringLiteral("BarHost repaired its settings");
    const QString first =
        loaded.warnings.isEmpty() ? QString() : withoutPrefix(loaded.warnings.front(), path);
    const QString copy =
        loaded.keptAs.isEmpty()
            ? QStringLiteral("No copy of the file as it was could be kept.")
            : QStringLiteral("The file as it was is kept as %1.").arg(loaded.keptAs);
    n.body = QStringLiteral("%1: %2\n%3").arg(path, first, copy);
    return n;
}

bool notifyRepairedSettings(const QString& path, const LoadedConfig& loaded) {
    if (loaded.warnings.isEmpty() || !sessionHasABus()) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    const SettingsNotice n = repairedSettingsNotice(path, loaded);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    call << QStringLiteral("barhost") << 0u << QStringLiteral("barhost") << n.summary << n.body
         << QStringList() << QVariantMap() << -1;
    // No answer awaited: a desktop without a notification server must not hold up the bar.
    call.setAutoStartService(true);
    return bus.send(call);
}

} // namespace barhost
