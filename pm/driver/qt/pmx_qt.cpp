// The widget side of this layer's extensions (pm/include/pm/pmx_qt.h).
#include "pm/pmx_qt.h"

#include "driver/qt/coords.h"
#include "driver/qt/pm_widget.h"
#include "driver/qt/qt_driver.h"
#include "driver/qt/scale_watchers.h"
#include "driver/qt/window_description.h"
#include "pm/pmx_driver.h"
#include "win/window.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPixmap>
#include <QToolTip>

using pm::qt::PmWidget;

namespace {

// The driver check comes before the window lookup because widgetOf casts driverData to PmWidget
// unchecked. A null result covers the Null driver, an unknown handle and a window without a
// widget.
PmWidget* widgetFor(HWND hwnd) {
    if (pmx::currentDriver() == pmx::DriverKind::Null) return nullptr;
    const pm::Window* w = pm::windowFromHandle(hwnd);
    return w ? pm::qt::widgetOf(*w) : nullptr;
}

// Whether an assistive client listens, as Qt tells it when that changes:
// asked at every tick, and Qt's own answer goes through the platform's.
class AccessibilityState : public QAccessible::ActivationObserver {
  public:
    // The observer hears of changes only, so the state is read once here; otherwise a client
    // already listening would go unnoticed until the next change.
    AccessibilityState() : active_(QAccessible::isActive()) {
        QAccessible::installActivationObserver(this);
    }
    void accessibilityActiveChanged(bool active) override { active_ = active; }
    bool active() const { return active_; }

  private:
    bool active_;
};

bool accessibilityActive() {
    static auto* state = new AccessibilityState; // Qt keeps the observer until the end
    return state->active();
}

// A detached widget awaiting deletion holds NULLHANDLE, and a handle whose record is gone counts
// as none too.
HWND liveHandle(const PmWidget* widget) {
    if (!widget || widget->hwnd() == NULLHANDLE) return NULLHANDLE;
    return pm::windowFromHandle(widget->hwnd()) ? widget->hwnd() : NULLHANDLE;
}

} // namespace

namespace pmx {

QWidget* windowWidget(HWND hwnd) {
    return widgetFor(hwnd);
}

HWND windowFromWidget(const QWidget* widget) {
    return liveHandle(dynamic_cast<const PmWidget*>(widget));
}

// Null content empties the window. The content taken out is unparented, not deleted.
BOOL setWindowContent(HWND hwnd, QWidget* content) {
    PmWidget* widget = widgetFor(hwnd);
    if (!widget) return FALSE;
    widget->setContent(content);
    return TRUE;
}

HWND windowFromContent(const QWidget* widget) {
    // The walk starts at the widget itself and ends at the nearest PmWidget: if that one is
    // detached, the answer is NULLHANDLE, not the window around it.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* pmw = dynamic_cast<const PmWidget*>(w)) return liveHandle(pmw);
    return NULLHANDLE;
}

BOOL describeWindow(HWND hwnd, WindowDescription description) {
    PmWidget* widget = widgetFor(hwnd);
    if (!widget) return FALSE;
    if (auto* d = pm::qt::WindowDescriber::of(widget))
        d->setDescription(std::move(description));
    else
        new pm::qt::WindowDescriber(widget, std::move(description));
    pm::qt::useDescribedInterface(widget);
    return TRUE;
}

void windowNameMayHaveChanged(HWND hwnd) {
    // Tested first, so the name callback does not run while nobody listens; announcedName then
    // keeps the last name announced.
    if (!qGuiApp || !accessibilityActive()) return;
    PmWidget* widget = widgetFor(hwnd);
    pm::qt::WindowDescriber* d = pm::qt::WindowDescriber::of(widget);
    if (!d || !d->description().name) return;
    const QString name = d->description().name();
    // A name that stays "12:01" over sixty calls is announced once.
    if (name == d->announcedName) return;
    d->announcedName = name;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

BOOL showWindowToolTip(HWND hwnd) {
    PmWidget* widget = widgetFor(hwnd);
    pm::qt::WindowDescriber* d = pm::qt::WindowDescriber::of(widget);
    if (!d || !d->description().toolTip || !widget->isVisible()) return FALSE;
    const QString text = d->description().toolTip();
    // QToolTip::showText with an empty text would hide a tip already showing.
    if (text.isEmpty()) return FALSE;
    // Below the window's middle, where a pointer resting on it would show it.
    QToolTip::showText(widget->mapToGlobal(QPoint(widget->width() / 2, widget->height())), text,
                       widget);
    return TRUE;
}

// Renders the widget with its children, so a Qt control inside is included. The size is in device
// pixels: 100 x 50 at ratio 2 gives 200 x 100. Without a widget the image is null.
QImage grabWindow(HWND hwnd) {
    PmWidget* widget = widgetFor(hwnd);
    if (!widget) return QImage();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void setProgramName(const char* name) {
    if (name && *name) pm::qt::programName() = name;
}

// Callable before the Qt application exists; the scale is then 1.0.
double screenScale() {
    return QGuiApplication::instance() ? pm::qt::devicePixelRatio() : 1.0;
}

// Needs only a live window record, not a widget.
BOOL watchScreenScale(HWND hwnd, ULONG msg) {
    if (currentDriver() == DriverKind::Null || !pm::windowFromHandle(hwnd)) return FALSE;
    pm::qt::watchScale(hwnd, msg);
    return TRUE;
}

} // namespace pmx
