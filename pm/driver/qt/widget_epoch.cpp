/*
 * An event filter on the application object sees events before their receivers do and raises one
 * counter that callers compare with a copy they kept.
 */
#include "driver/qt/widget_epoch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace pm::qt {

namespace {

// Starts at 1, so a copy initialised to 0, as in QuietWait, is stale at its first comparison.
std::uint64_t epoch = 1;

bool movesTheTree(QEvent::Type t) {
    switch (t) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
    case QEvent::ParentAboutToChange:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::WinIdChange:
    case QEvent::Expose:
    case QEvent::PlatformSurface:
    case QEvent::ScreenChangeInternal:
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::ApplicationStateChange: return true;
    default: return false;
    }
}

class EpochFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (movesTheTree(e->type())) ++epoch;
        // False lets the event go on to its receiver.
        return false;
    }
};

} // namespace

void watchWidgetChanges() {
    // Becomes null when the application dies, so a successor at the same address still gets a
    // filter.
    static QPointer<QCoreApplication> watched;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || watched == app) return;
    watched = app;
    app->installEventFilter(new EpochFilter(app));
    // Answers worked out before the filter was installed may have missed changes.
    ++epoch;
}

std::uint64_t widgetEpoch() {
    return epoch;
}

} // namespace pm::qt
