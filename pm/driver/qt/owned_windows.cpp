#include "driver/qt/owned_windows.h"

#include "driver/qt/pm_widget.h"
#include "pm/pmwin.h"
#include "win/window.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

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

xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// Qt writes WM_TRANSIENT_FOR when it maps a window; one already on screen
// keeps naming the owner's old native window unless it is written again.
void writeTransientFor(QWindow* owned, QWindow* owner) {
    xcb_connection_t* c = x11Connection();
    if (!c || !owned->handle() || !owner->handle()) return;
    const auto target = static_cast<xcb_window_t>(owner->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(owned->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &target);
    xcb_flush(c);
}

// A window on screen is put above others, or back, by asking the window
// manager (a change of Qt's flags would make its native window anew).
void askKeptOnTop(QWindow* shown, bool onTop) {
    xcb_connection_t* c = x11Connection();
    const xcb_screen_t* screen = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data : nullptr;
    if (!screen || !shown->handle()) return;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = static_cast<xcb_window_t>(shown->winId());
    m.type = atom(c, "_NET_WM_STATE");
    m.data.data32[0] = onTop ? 1 : 0; // add or remove
    m.data.data32[1] = atom(c, "_NET_WM_STATE_ABOVE");
    m.data.data32[3] = 1; // asked by an application
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

} // namespace

bool isTopLevel(const Window& w) {
    return w.parent == HWND_DESKTOP || w.parent == HWND_OBJECT || w.parent == NULLHANDLE;
}

bool keptOnTop(const QWidget* w) {
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Qt writes WM_TRANSIENT_FOR for a dialog's window only, so an owned window is
// one. A window manager may keep a window of the dock type above its
// transients (openbox does): an owner kept on top has its owned windows kept
// on top too, where the window that came last is in front.
void keepInFrontOfOwner(const Window& w, QWidget* widget) {
    QWidget* ownerWidget = ownerWidgetOf(w);
    if (!ownerWidget || !ownerWidget->isVisible()) return;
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
