// A notification server for the tests: owns org.freedesktop.Notifications on
// the session bus of DBUS_SESSION_BUS_ADDRESS, answers every Notify and writes
// it on stdout, one line each: "Notify", then its app name, summary and body
// (newlines as \n), tab-separated. "ready" once the name is its own.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <cstdio>

namespace {

QString oneLine(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

class Server : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QList<QVariant> a = message.arguments();
        if (message.member() == QLatin1String("Notify") && a.size() == 8) {
            const QString line =
                QStringLiteral("Notify\t%1\t%2\t%3\n")
                    .arg(a[0].toString(), oneLine(a[3].toString()), oneLine(a[4].toString()));
            std::fputs(line.toUtf8().constData(), stdout);
            std::fflush(stdout);
            connection.send(message.createReply(QVariant::fromValue(++last_)));
            return true;
        }
        if (message.member() == QLatin1String("GetServerInformation")) {
            connection.send(message.createReply(
                QList<QVariant>{QStringLiteral("listener"), QStringLiteral("segclock tests"),
                                QStringLiteral("1"), QStringLiteral("1.2")}));
            return true;
        }
        return false;
    }

  private:
    uint last_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Server server;
    if (!bus.isConnected() ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &server) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "notification_listener: cannot serve on the session bus\n");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
