/*
 * Tries the displays named in the environment before Qt starts, and catches Qt's own failure
 * during the start. The checks open a real connection and close it at once, so a stale socket or a
 * wrong name is noticed. DisplayStartGuard covers the start itself through a message handler,
 * whose state is kept in two globals with room for one guard at a time.
 */
#include "display_check.h"

#include <QFile>
#include <QList>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace barhost {

namespace {

QString env(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

// A compositor listens on $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY (or on the path
// itself when it is absolute).
bool waylandSocketAnswers(const QString& name) {
    QString path = name.startsWith(QLatin1Char('/')) ? name : env("XDG_RUNTIME_DIR") + "/" + name;
    QByteArray bytes = QFile::encodeName(path);
    sockaddr_un addr{};
    // A path as long as sun_path is refused too, which leaves room for the terminating zero. Where
    // the array has 108 bytes, 107 are the most that fit.
    if (bytes.size() >= static_cast<qsizetype>(sizeof addr.sun_path)) return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool xDisplayOpens() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr); // $DISPLAY, as Qt opens it
    // xcb_connect reports a failed connection through its error state, not by returning null. Such
    // a connection still has to be disconnected to free it.
    const bool ok = c && xcb_connection_has_error(c) == 0;
    if (c) xcb_disconnect(c);
    return ok;
}

QString displayName() {
    const QString platform = env("QT_QPA_PLATFORM");
    if (platform.startsWith(QLatin1String("wayland")) && !env("WAYLAND_DISPLAY").isEmpty())
        return QStringLiteral("the Wayland display '%1'").arg(env("WAYLAND_DISPLAY"));
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return QStringLiteral("the Qt platform '%1'").arg(platform);
    if (!env("DISPLAY").isEmpty()) return QStringLiteral("the display '%1'").arg(env("DISPLAY"));
    return QStringLiteral("the Wayland display '%1'").arg(env("WAYLAND_DISPLAY"));
}

// Follows the choice of platform: one set by hand, other than xcb, is not tested, and xcb set by
// hand skips the Wayland attempt. With none set, Wayland is tried first and X second, and when
// both fail the message names the X display.
std::optional<QString> unreachableDisplay() {
    const QString platform = env("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb"))) return std::nullopt;
    const QString x = env("DISPLAY"), wayland = env("WAYLAND_DISPLAY");
    if (platform.isEmpty() && !wayland.isEmpty() && waylandSocketAnswers(wayland))
        return std::nullopt;
    if (!x.isEmpty()) {
        if (xDisplayOpens()) return std::nullopt;
        return QStringLiteral("the display '%1'").arg(x);
    }
    if (wayland.isEmpty()) return std::nullopt;
    return QStringLiteral("the Wayland display '%1'").arg(wayland);
}

namespace {

struct Held {
    QtMsgType type;
    QString text;
};

QtMessageHandler previous = nullptr;
QList<Held>* held = nullptr;

// Qt aborts once a fatal message's handler returns, so this one ends the process itself. Other
// messages are copied to the list as type and text; the context is dropped, because its pointers
// need not outlive the call.
void duringStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (held) held->append(Held{type, text});
        return;
    }
    (void)context;
    QTextStream(stderr) << "barhost: cannot open " << displayName()
                        << "; run barhost --tty to show the bar in a terminal" << Qt::endl;
    // _exit skips the usual flushing of stdio buffers, so they are written out here.
    std::fflush(nullptr);
    ::_exit(1);
}

} // namespace

DisplayStartGuard::DisplayStartGuard() {
    // The list exists before the handler is installed, so the first message already has a place to
    // go.
    held = new QList<Held>;
    previous = qInstallMessageHandler(duringStart);
}

DisplayStartGuard::~DisplayStartGuard() {
    // The old handler returns first; otherwise messages passed on or logged below would land in
    // the list being walked.
    qInstallMessageHandler(previous);
    QList<Held>* messages = held;
    held = nullptr;
    for (const Held& m : *messages) {
        if (previous)
            previous(m.type, QMessageLogContext(), m.text);
        else
            QTextStream(stderr) << m.text << Qt::endl;
    }
    delete messages;
}

} // namespace barhost
