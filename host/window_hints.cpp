#include "window_hints.h"

#include "pm/pmx_qt.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>
#include <xcb/xcb.h>

namespace barhost {

namespace {

constexpr const char* kDockedProperty = "barhostDocked"; // what the window was last typed as
// Qt's X11 platform types a window from this property of its QWindow each time
// it makes the native window: 1 normal, 4 dock.
constexpr const char* kQtWindowType = "_q_xcb_wm_window_type";
constexpr int kQtTypeNormal = 0x1;
constexpr int kQtTypeDock = 0x4;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

xcb_connection_t* x11Connection() {
    // The offscreen platform may hold an X connection of its own: its windows are not X windows.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void setAtom(xcb_connection_t* c, xcb_window_t win, const char* property, const char* value) {
    xcb_atom_t a = atom(c, value);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, property), XCB_ATOM_ATOM, 32, 1, &a);
}

// A docked bar is part of every desktop, as a panel is (EWMH: asked of the
// window manager by a message once the window is mapped).
void showOnAllDesktops(xcb_connection_t* c, QWidget* w, xcb_window_t win) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen || !w->isVisible()) return;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = win;
    m.type = atom(c, "_NET_WM_DESKTOP");
    m.data.data32[0] = 0xFFFFFFFFu; // all desktops
    m.data.data32[1] = 1;           // asked by an application
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
}

// The type and the strut, written by hand: Qt types every window it makes NORMAL.
void writeDockHints(QWidget* w, const BarHints& hints) {
    xcb_connection_t* c = x11Connection();
    if (!c) return; // docking is an X11 matter
    w->winId();     // makes the native window when there is none
    // Not the widget's own id: that one stays the first native window when Qt makes another.
    auto win = static_cast<xcb_window_t>(w->windowHandle()->winId());
    const bool docked = hints.edge != DockEdge::Floating;
    setAtom(c, win, "_NET_WM_WINDOW_TYPE",
            docked ? "_NET_WM_WINDOW_TYPE_DOCK" : "_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_atom_t partial = atom(c, "_NET_WM_STRUT_PARTIAL");
    xcb_atom_t plain = atom(c, "_NET_WM_STRUT");
    if (docked) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, partial, XCB_ATOM_CARDINAL, 32, 12,
                            hints.strut.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, plain, XCB_ATOM_CARDINAL, 32, 4,
                            hints.strut.data());
        showOnAllDesktops(c, w, win);
    } else {
        xcb_delete_property(c, win, partial);
        xcb_delete_property(c, win, plain);
    }
    xcb_flush(c);
}

} // namespace

bool windowSystemPlacesWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void startWindowSystemMove(HWND bar) {
    QWidget* w = pmx::windowWidget(bar);
    if (w && w->windowHandle()) w->windowHandle()->startSystemMove();
}

void applyWindowHints(HWND bar, const BarHints& hints) {
    QWidget* w = pmx::windowWidget(bar);
    if (!w || !w->isWindow()) return;
    const bool docked = hints.edge != DockEdge::Floating && !windowSystemPlacesWindows();
    Qt::WindowFlags flags = w->windowFlags() | Qt::FramelessWindowHint;
    flags.setFlag(Qt::WindowStaysOnTopHint, hints.alwaysOnTop || docked);
    const bool retype = w->property(kDockedProperty).toBool() != docked;
    if (flags == w->windowFlags() && !retype) {
        writeDockHints(w, hints); // a strut is read at once
        return;
    }
    const bool visible = w->isVisible();
    const QPoint pos = w->pos();
    w->hide();
    w->winId(); // the QWindow, which carries the type Qt's X11 platform writes at creation
    w->windowHandle()->setProperty(kQtWindowType, docked ? kQtTypeDock : kQtTypeNormal);
    // A new type goes to a new native window: the window manager reads a type
    // only at the map, and may still be forgetting the old window's states.
    // Qt makes a new one at the next show after a change of the stays-on flags.
    if (retype && flags == w->windowFlags()) w->setWindowFlags(flags | Qt::WindowStaysOnBottomHint);
    w->setWindowFlags(flags);
    w->move(pos);
    w->setProperty(kDockedProperty, docked);
    if (visible) w->show();
    writeDockHints(w, hints);
}

void setWindowIcon(HWND bar, const QImage& icon) {
    QWidget* w = pmx::windowWidget(bar);
    if (w && !icon.isNull()) w->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

} // namespace barhost
