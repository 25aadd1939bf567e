/*
 * Gives a widget a name, description and tooltip that are computed at each request. The describer
 * is a child object of the widget, found again by its object name, so it needs no table and is
 * deleted with the widget. It answers tooltip events as an event filter, while assistive programs
 * reach it through an interface made by a factory. The describer must be attached before
 * useDescribedInterface() is called, because the factory passes over widgets without one.
 */
#include "driver/qt/window_description.h"

#include "driver/qt/pm_widget.h"
#include "win/window.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace pm::qt {

namespace {

// The accessible side of a described widget: its role and texts come from the
// description at the moment they are asked for.
class DescribedAccessible : public QAccessibleWidget {
  public:
    explicit DescribedAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        const WindowDescriber* d = WindowDescriber::of(object());
        return d ? d->description().role : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override {
        const WindowDescriber* d = WindowDescriber::of(object());
        const std::function<QString()>* source = nullptr;
        if (d && t == QAccessible::Name) source = &d->description().name;
        if (d && t == QAccessible::Description) source = &d->description().description;
        // A function left unset, or another kind of text such as Value, falls back on what Qt says
        // of the widget.
        if (source && *source) return (*source)();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* describedFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !WindowDescriber::of(widget)) return nullptr;
    return new DescribedAccessible(widget);
}

} // namespace

WindowDescriber::WindowDescriber(QWidget* widget, pmx::WindowDescription description)
    : QObject(widget), description_(std::move(description)) {
    setObjectName(QStringLiteral("pm-window-description"));
    widget->installEventFilter(this);
}

WindowDescriber* WindowDescriber::of(const QObject* widget) {
    if (!widget) return nullptr;
    return widget->findChild<WindowDescriber*>(QStringLiteral("pm-window-description"),
                                               Qt::FindDirectChildrenOnly);
}

bool WindowDescriber::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !description_.toolTip) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = description_.toolTip();
    // No text now means that a tip still showing is out of date. The event counts as handled
    // either way, so the widget's own tooltip handling never sees it.
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, static_cast<QWidget*>(watched));
    }
    return true;
}

void useDescribedInterface(QWidget* widget) {
    static const bool installed = [] {
        QAccessible::installFactory(describedFactory);
        return true;
    }();
    (void)installed;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // Qt caches one interface per object, and this one may date from before the describer. Once it
    // is deleted, the next query goes through the factory again.
    if (iface && !dynamic_cast<DescribedAccessible*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace pm::qt
