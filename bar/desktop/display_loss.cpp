#include "display_loss.h"

#include "config_file.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace barhost {

namespace {

struct Watch {
    // Taken by whichever thread saves first: Qt's reader thread and the main
    // thread may both see the connection end.
    std::atomic<BarEditor*> bar = nullptr;
    // While the guard lives: the end of the connection is said once, by us.
    std::atomic<bool> armed = false;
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
    BarEditor* bar = watch.bar.exchange(nullptr);
    if (!bar) return;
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
// kSaveWaitMs. A main thread that does not come in that time is held up
// behind this very thread (inside Qt's Wayland connection), so it changes
// nothing of the bar meanwhile: the settings are saved from here then.
constexpr int kSaveWaitMs = 3000;

void saveOnMainThread(const QString& why) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> saved = done->get_future();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [why, done] {
            saveAndSay(why);
            done->set_value();
        },
        Qt::QueuedConnection);
    if (saved.wait_for(std::chrono::milliseconds(kSaveWaitMs)) != std::future_status::ready)
        saveAndSay(why);
}

// Qt says "The X11 connection broke (error N). Did the X Server die?" on the
// main thread and calls exit(1) straight after, when Qt's own globals are torn
// down before any handler of ours registered earlier could run: this message
// is the last moment at which everything still works.
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (watch.armed && type == QtWarningMsg &&
        text.startsWith(QLatin1String("The X11 connection")) && onMainThread()) {
        saveAndSay(QString()); // in place of Qt's line
        return;
    }
    // The same from a Wayland connection, Qt's own ("The Wayland connection
    // broke. Did the Wayland compositor die?") or the layer's for the bar's
    // layer surfaces ("The Wayland connection broke: <why>"), each followed
    // by exit status 1. The compositor gone is said as on X11; a protocol
    // error is named.
    static const QLatin1String wayland("The Wayland connection broke");
    if (watch.armed && type == QtWarningMsg && text.startsWith(wayland)) {
        const QString why = text.mid(wayland.size()).startsWith(QLatin1String(": protocol error"))
                                ? text.mid(wayland.size() + 2)
                                : QString();
        if (onMainThread())
            saveAndSay(why);
        else
            saveOnMainThread(why);
        return;
    }
    if (watch.previous)
        watch.previous(type, context, text);
    else
        QTextStream(stderr) << text << Qt::endl;
}

} // namespace

DisplayLossGuard::DisplayLossGuard(BarEditor& bar, QString configPath, QString display) {
    watch.bar = &bar;
    watch.armed = true;
    watch.configPath = std::move(configPath);
    watch.display = std::move(display);
    watch.previous = qInstallMessageHandler(onMessage);
}

DisplayLossGuard::~DisplayLossGuard() {
    watch.armed = false;
    watch.bar = nullptr;
    qInstallMessageHandler(watch.previous);
}

} // namespace barhost
