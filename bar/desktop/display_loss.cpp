#include "display_loss.h"

#include "config_file.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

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

// Saved even when unchanged: whatever the file holds now, the bar's state wins.
void saveAndSay() {
    BarEditor* bar = watch.bar;
    watch.bar = nullptr;
    QString error;
    QTextStream err(stderr);
    err << "barhost: " << watch.display << " went away; ";
    if (saveConfig(watch.configPath, bar->currentConfig(), &error))
        err << "the settings are saved in " << watch.configPath << Qt::endl;
    else
        err << "the settings could not be saved: " << error << Qt::endl;
}

// Qt says "The X11 connection broke (error N). Did the X Server die?" on the
// main thread and calls exit(1) straight after, when Qt's own globals are torn
// down before any handler of ours registered earlier could run: this message
// is the last moment at which everything still works.
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (watch.bar && type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection")) &&
        onMainThread()) {
        saveAndSay(); // in place of Qt's line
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
    watch.configPath = std::move(configPath);
    watch.display = std::move(display);
    watch.previous = qInstallMessageHandler(onMessage);
}

DisplayLossGuard::~DisplayLossGuard() {
    watch.bar = nullptr;
    qInstallMessageHandler(watch.previous);
}

} // namespace barhost
