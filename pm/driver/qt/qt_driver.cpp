#include "driver/qt/qt_driver.h"

#include "ctl/standard_controls.h"

#include "driver/fd_watch.h"
#include "driver/qt/coords.h"
#include "driver/qt/deferred_delete.h"
#include "driver/qt/dialog_font.h"
#include "driver/qt/fd_watch_qt.h"
#include "driver/qt/input_gate.h"
#include "driver/qt/key_filter.h"
#include "driver/qt/owned_windows.h"
#include "driver/qt/pm_widget.h"
#include "driver/qt/scale_watchers.h"
#include "driver/qt/widget_epoch.h"
#include "driver/qt/x11_band_put.h"
#include "pm/pmwin.h"
#include "pm/pmx_qt.h"
#include "win/window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QFont>
#include <QPixmapCache>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <string>

namespace pm {

std::unique_ptr<Driver> makeQtDriver() {
    return std::make_unique<qt::QtDriver>();
}

} // namespace pm

namespace pm::qt {

namespace {

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    static std::string name = programName();
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    // Lives as long as the program: windows may outlive any scope that made it.
    new QApplication(argc, argv);
    // X11 takes the window class from this name, Wayland the app id, and a
    // desktop matches either to the program's desktop entry.
    QCoreApplication::setApplicationName(QString::fromStdString(name));
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}

LONG parentHeight(const Window& w) {
    if (isTopLevel(w)) return screenDeviceSize().cy;
    const Window* parent = windowFromHandle(w.parent);
    return parent ? parent->cy : 0;
}

// PM always shows which control has the focus. Qt's styles draw their focus
// frames only in a window that has seen keyboard navigation; the dialog's
// navigation is ours, so every PM focus change marks the window as such.
void showFocusOf(QWidget* focused) {
    if (!focused) return;
    QWidget* top = focused->window();
    if (!top->testAttribute(Qt::WA_KeyboardFocusChange)) {
        top->setAttribute(Qt::WA_KeyboardFocusChange);
        focused->update();
    }
}

// A window made not to take the keyboard (a bar that is only looked at) is
// raised but never asked to be active: a click on it leaves the focus where it was.
void activate(QWidget* top) {
    if (!top->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) top->activateWindow();
}

bool isSysModalFrame(const Window& w) {
    return w.cls && w.cls->predefined == WC_FRAME_ID && (w.style & FS_SYSMODAL);
}

} // namespace

std::string& programName() {
    static std::string name = "pm";
    return name;
}

QtDriver::QtDriver() {
    ensureApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    // A fixed system font keeps dialog units the same on every machine.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    watchWidgetChanges();
    keyFilter_ = new KeyFilter(qApp);
    qApp->installEventFilter(keyFilter_);
    QObject::connect(qApp, &QApplication::focusChanged, keyFilter_,
                     [this](QWidget*, QWidget* now) { qtFocusChanged(now); });
    timeout_.setSingleShot(true);
    timeout_.setTimerType(Qt::PreciseTimer);
    watchScreens();
}

void QtDriver::watchScreens() {
    screenWatch_ = new QObject(qApp);
    scale_ = devicePixelRatio();
    // Qt tells of a new scale before every window has taken it: look once it has.
    auto later = [this] {
        pointerKnown_ = false;
        QTimer::singleShot(0, screenWatch_, [this] { followScreenScale(); });
    };
    auto watch = [this, later](QScreen* s) {
        QObject::connect(s, &QScreen::logicalDotsPerInchChanged, screenWatch_, later);
        QObject::connect(s, &QScreen::physicalDotsPerInchChanged, screenWatch_, later);
        QObject::connect(s, &QScreen::geometryChanged, screenWatch_, later);
    };
    for (QScreen* s : QGuiApplication::screens())
        watch(s);
    QObject::connect(qApp, &QGuiApplication::screenAdded, screenWatch_, watch);
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, screenWatch_, later);
}

void QtDriver::followScreenScale() {
    const SIZEL screen = screenDeviceSize();
    Window& desktop = desktopWindow();
    const qreal scale = devicePixelRatio();
    if (scale == scale_ && desktop.cx == screen.cx && desktop.cy == screen.cy) return;
    scale_ = scale;
    desktop.cx = screen.cx;
    desktop.cy = screen.cy;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* widget = dynamic_cast<PmWidget*>(top);
        if (Window* w = widget ? windowFromHandle(widget->hwnd()) : nullptr) reapplyGeometry(*w);
    }
    tellScaleWatchers(scale);
}

void QtDriver::reapplyGeometry(Window& w) {
    applyGeometry(w);
    for (HWND child : w.children)
        if (Window* c = windowFromHandle(child)) reapplyGeometry(*c);
}

QtDriver::~QtDriver() {
    if (QCoreApplication::instance() && keyFilter_) {
        qApp->removeEventFilter(keyFilter_);
        delete keyFilter_;
    }
}

void QtDriver::windowCreated(Window& w) {
    QWidget* parent = nullptr;
    if (!isTopLevel(w)) {
        const Window* p = windowFromHandle(w.parent);
        parent = p ? widgetOf(*p) : nullptr;
    }
    if (!parent) prepareDirectBands();
    auto* widget = new PmWidget(w.hwnd, parent);
    if (!parent) widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    w.driverData = widget;
    applyGeometry(w);
    applyState(w);
    restackSiblings(w);
}

void QtDriver::windowDestroyed(Window& w) {
    PmWidget* widget = widgetOf(w);
    w.driverData = nullptr;
    if (!widget) return;
    if (grabbed_ == widget) grabbed_ = nullptr;
    widget->detach();
    widget->hide();
    // The window may die inside one of its own widget's event handlers.
    deleteLaterFromWait(widget);
    // Qt's style keeps pictures of the controls it drew (slider grooves,
    // buttons) in the pixmap cache under keys that include each control's
    // palette: every dialog opened anew added its own, up to the cache's
    // 10 MiB. A window of the program gone, they go with it.
    if (widget->isWindow()) QPixmapCache::clear();
}

void QtDriver::applyGeometry(Window& w) {
    if (PmWidget* widget = widgetOf(w))
        widget->setGeometry(toQtGeometry(w.x, w.y, w.cx, w.cy, parentHeight(w)));
    // Children hang from the parent's top edge in Qt: a new height moves them.
    for (HWND child : w.children)
        if (Window* c = windowFromHandle(child); c && widgetOf(*c))
            widgetOf(*c)->setGeometry(toQtGeometry(c->x, c->y, c->cx, c->cy, w.cy));
}

void QtDriver::applyState(Window& w) {
    PmWidget* widget = widgetOf(w);
    if (!widget) return;
    widget->setEnabled(!(w.style & WS_DISABLED));
    const bool visible = (w.style & WS_VISIBLE) != 0;
    if (!widget->parentWidget()) {
        widget->setWindowTitle(QString::fromUtf8(w.text.c_str()));
        widget->setProperty(kSysModalProperty, isSysModalFrame(w));
        if (!widget->isVisible())
            widget->setWindowModality(isSysModalFrame(w) ? Qt::ApplicationModal : Qt::NonModal);
    }
    // A child never shown or hidden explicitly would appear with its parent.
    if (visible != widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return;
    if (visible && !widget->parentWidget()) keepInFrontOfOwner(w, widget);
    widget->setVisible(visible);
    if (visible && !widget->parentWidget()) {
        widget->raise();
        activate(widget);
    }
}

void QtDriver::windowActivated(Window& w) {
    PmWidget* widget = widgetOf(w);
    if (!widget || !widget->isWindow()) return;
    // PM windows know no minimised state: the window never stopped being visible.
    if (widget->isMinimized()) widget->showNormal();
    widget->raise();
    activate(widget);
}

void QtDriver::restackSiblings(const Window& w) {
    if (isTopLevel(w)) return;
    const Window* parent = windowFromHandle(w.parent);
    if (!parent) return;
    // children are listed front first: raising from the back leaves the front on top.
    for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it)
        if (const Window* c = windowFromHandle(*it); c && widgetOf(*c)) widgetOf(*c)->raise();
}

void QtDriver::windowChanged(Window& w) {
    applyGeometry(w);
    applyState(w);
    restackSiblings(w);
}

void QtDriver::flush(Window& w, std::span<const RECTL> dirty) {
    if (PmWidget* widget = widgetOf(w)) widget->showChanges(dirty);
}

void QtDriver::focusChanged(Window* w) {
    if (syncingFocus_) return;
    syncingFocus_ = true;
    if (PmWidget* widget = w ? widgetOf(*w) : nullptr) {
        QWidget* target = widget->focusTarget();
        QWidget* top = target->window();
        if (top->isVisible() && !top->isActiveWindow()) activate(top);
        target->setFocus(Qt::OtherFocusReason);
        showFocusOf(target);
    } else if (QWidget* focused = QApplication::focusWidget();
               focused && pmx::windowFromContent(focused) != NULLHANDLE) {
        focused->clearFocus();
    }
    syncingFocus_ = false;
}

void QtDriver::qtFocusChanged(QWidget* now) {
    if (syncingFocus_ || !now) return;
    const HWND hwnd = pmx::windowFromContent(now);
    if (hwnd == NULLHANDLE) return;
    showFocusOf(now); // a click, or Qt's own choice when a window comes up
    if (hwnd == WinQueryFocus(HWND_DESKTOP)) return;
    syncingFocus_ = true;
    WinSetFocus(HWND_DESKTOP, hwnd);
    syncingFocus_ = false;
}

void QtDriver::captureChanged(Window* w) {
    if (grabbed_) grabbed_->releaseMouse();
    grabbed_ = nullptr;
    PmWidget* widget = w ? widgetOf(*w) : nullptr;
    if (widget && widget->isVisible()) {
        widget->grabMouse();
        grabbed_ = widget;
    }
}

// QCursor::pos() is a round trip to the X server.
POINTL QtDriver::pointerPos() {
    notePointer(QCursor::pos());
    return lastPointerPos();
}

POINTL QtDriver::lastPointerPos() {
    const QPoint seen = lastSeenPointer();
    if (!pointerKnown_ || seen != pointerSeen_) {
        pointerSeen_ = seen;
        pointerDesktop_ = toDesktopPoint(seen);
        pointerKnown_ = true;
    }
    return pointerDesktop_;
}

SIZEL QtDriver::screenSize() {
    return screenDeviceSize();
}

RECTL QtDriver::workArea() {
    return screenDeviceWorkArea();
}

void QtDriver::wait(int timeoutMs) {
    // Windows destroyed from inside an event handler are deleted here, outside any.
    if (takeDeferredDeletes()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    woken_ = false;
    beginFdWait();
    // Qt's socket notifiers are brought in line only for a pass through Qt.
    if (timeoutMs != 0 && quiet_.waitAlone(timeoutMs)) [[likely]]
        return;
    waitThroughQt(timeoutMs);
}

// Out of the idle tick's way: its wait is the quiet one above.
void QtDriver::waitThroughQt(int timeoutMs) {
    syncFdNotifiers();
    if (timeoutMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // No pass that only looks before the one that waits: a waiting pass
    // handles what is pending first and sleeps only when nothing is, and a
    // PM message posted meanwhile wakes it (wake()). An idle tick makes one
    // pass through Qt, not two.
    QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
    // A Qt timer may fire a little before its time: it is armed again for
    // what is left, or the wait would sleep on past a due PM timer until
    // some other input came.
    while (!woken_ && !deadline.hasExpired()) {
        if (timeoutMs > 0 && !timeout_.isActive())
            timeout_.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    timeout_.stop();
}

void QtDriver::wake() {
    woken_ = true;
    if (insideFdHandler()) return; // the dispatcher returns after this round anyway
    if (auto* dispatcher = QCoreApplication::eventDispatcher()) dispatcher->wakeUp();
}

DialogUnits QtDriver::dialogUnits() {
    return fontDialogUnits();
}

bool QtDriver::openPopup(const Window& menu, const PopupPlacement& placement, PopupResult* result) {
    return popups_.open(menu, placement, result);
}

void QtDriver::closePopup(HWND menu) {
    popups_.close(menu);
}

// The standard controls are Qt widgets: they come with this driver.
std::vector<BuiltinClass> QtDriver::builtinClasses() {
    return standardControlClasses();
}

} // namespace pm::qt
