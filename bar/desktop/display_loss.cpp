#include "display_loss.h"

#include "config_file.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <chrono>
#include <future>
#include <memory>

namespace barhost {

namespace {

struct Watch {
    BarEditor* bar = nullptr;
    QString configPath;
    QString display;
    QtMessageHandler previous = nullptr;
};

Watch watch;

bool onMainThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Saved even when unchanged: whatever the file holds now, the bar's state
// wins. `why`: what ended the connection, when more is known than that it ended.
void saveAndSay(const QString& why) {
    BarEditor* bar = watch.bar;
    watch.bar = nullptr;
    QString error;
    QTextStream err(stderr);
    if (why.isEmpty())
        err << "barhost: " << watch.display << " went away; ";
    else
        err << "barhost: " << watch.display << " ended the connection (" << why << "); ";
    if (saveConfig(watch.configPath, bar->currentConfig(), &error))
        err << "the settings are saved in " << watch.configPath << Qt::endl;
    else
        err << "the settings could not be saved: " << error << Qt::endl;
}

// Qt's Wayland connection reads on a thread of its own and tells of a broken
// connection there, exiting straight after: the main thread (waiting in Qt's
// event loop) saves meanwhile, while that thread waits for it, at most
// kSaveWaitMs. False when the main thread did not come to it.
constexpr int kSaveWaitMs = 3000;

bool saveOnMainThread(const QString& why) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> saved = done->get_future();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [why, done] {
            if (watch.bar) saveAndSay(why);
            done->set_value();
        },
        Qt::QueuedConnection);
    return saved.wait_for(std::chrono::milliseconds(kSaveWaitMs)) == std::future_status::ready;
}

// Qt says "The X11 connection broke (error N). Did the X Server die?" on the
// main thread and calls exit(1) straight after, when Qt's own globals are torn
// down before any handler of ours registered earlier could run: this message
// is the last moment at which everything still works.
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (watch.bar && type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection")) &&
        onMainThread()) {
        saveAndSay(QString()); // in place of Qt's line
        return;
    }
    // The same from a Wayland connection, Qt's own ("The Wayland connection
    // broke. Did the Wayland compositor die?") or the layer's for the bar's
    // layer surfaces ("The Wayland connection broke: <why>"), each followed
    // by exit status 1. The compositor gone is said as on X11; a protocol
    // error is named.
    static const QLatin1String wayland("The Wayland connection broke");
    if (watch.bar && type == QtWarningMsg && text.startsWith(wayland)) {
        const QString why = text.mid(wayland.size()).startsWith(QLatin1String(": protocol error"))
                                ? text.mid(wayland.size() + 2)
                                : QString();
        if (onMainThread()) {
            saveAndSay(why);
            return;
        }
        if (saveOnMainThread(why)) return;
    }
    if (watch.previous)
        watch.previous(type, context, text);
    else
        QTextStream(stderr) << text << Qt::endl;
}

} // namespace

DisplayLossGuard::DisplayLossGuard(BarEditor& bar, QString configPath, QString display) {
    watch.bar = &bar;
    watch.configPath = std::move(configPath);
    watch.display = std::move(display);
    watch.previous = qInstallMessageHandler(onMessage);
}

DisplayLossGuard::~DisplayLossGuard() {
    watch.bar = nullptr;
    qInstallMessageHandler(watch.previous);
}

} // namespace barhost
