#include "driver/qt/owned_windows.h"

#include "driver/qt/pm_widget.h"
#include "pm/pmwin.h"
#include "pm/pmx_x11.h"
#include "win/window.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdint>

namespace pm::qt {

namespace {

// The top-level window that holds `hwnd` (itself when it is one).
const Window* topLevelOf(HWND hwnd) {
    const Window* w = windowFromHandle(hwnd);
    while (w && !isTopLevel(*w))
        w = windowFromHandle(w->parent);
    return w;
}

QWidget* ownerWidgetOf(const Window& w) {
    const Window* owner = w.owner ? topLevelOf(w.owner) : nullptr;
    return owner && owner != &w ? widgetOf(*owner) : nullptr;
}

// Qt writes WM_TRANSIENT_FOR when it maps a window; one already on screen
// keeps naming the owner's old native window unless it is written again.
void writeTransientFor(QWindow* owned, QWindow* owner) {
    xcb_connection_t* c = pmx::x11Connection();
    if (!c || !owned->handle() || !owner->handle()) return;
    const auto target = static_cast<xcb_window_t>(owner->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(owned->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &target);
    xcb_flush(c);
}

// A window on screen is put above others, or back, by asking the window
// manager (a change of Qt's flags would make its native window anew).
void askKeptOnTop(QWindow* shown, bool onTop) {
    if (!shown->handle()) return;
    const std::uint32_t remove = 0, add = 1, byApplication = 1;
    pmx::askWindowManager(
        static_cast<xcb_window_t>(shown->winId()), "_NET_WM_STATE",
        {onTop ? add : remove, pmx::x11Atom("_NET_WM_STATE_ABOVE"), 0, byApplication, 0});
}

bool keptOnTop(const QWidget* w) {
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

bool isTopLevel(const Window& w) {
    return w.parent == HWND_DESKTOP || w.parent == HWND_OBJECT || w.parent == NULLHANDLE;
}

// Qt writes WM_TRANSIENT_FOR for a dialog's window only, so an owned window is
// one. A window manager may keep a window of the dock type above its
// transients (openbox does): an owner kept on top has its owned windows kept
// on top too, where the window that came last is in front.
void keepInFrontOfOwner(const Window& w, QWidget* widget) {
    QWidget* ownerWidget = ownerWidgetOf(w);
    if (!ownerWidget || !ownerWidget->isVisible()) return;
    // A pop-up (a calendar) stays one: the window manager never places it;
    // Wayland places it against the window it belongs to.
    if (widget->windowType() == Qt::Popup) {
        widget->winId();
        if (QWindow* mine = widget->windowHandle())
            mine->setTransientParent(ownerWidget->windowHandle());
        return;
    }
    Qt::WindowFlags flags = (widget->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
    flags.setFlag(Qt::WindowStaysOnTopHint, keptOnTop(ownerWidget));
    if (flags != widget->windowFlags()) widget->setWindowFlags(flags);
    widget->winId(); // the native window, to hang the link on before the map
    if (QWindow* mine = widget->windowHandle())
        mine->setTransientParent(ownerWidget->windowHandle());
}

void relinkOwnedWindows(const Window& owner) {
    QWidget* ownerWidget = widgetOf(owner);
    QWindow* ownerWindow = ownerWidget ? ownerWidget->windowHandle() : nullptr;
    if (!ownerWindow || !ownerWidget->isVisible()) return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* owned = dynamic_cast<PmWidget*>(top);
        const Window* w = owned ? windowFromHandle(owned->hwnd()) : nullptr;
        QWindow* shown = owned ? owned->windowHandle() : nullptr;
        if (!w || !shown || !owned->isVisible() || ownerWidgetOf(*w) != ownerWidget) continue;
        shown->setTransientParent(ownerWindow);
        writeTransientFor(shown, ownerWindow);
        askKeptOnTop(shown, keptOnTop(ownerWidget));
        owned->raise();
    }
}

} // namespace pm::qt
