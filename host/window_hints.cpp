#include "window_hints.h"

#include "pm/pmx_qt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <array>
#include <initializer_list>
#include <vector>
#include <xcb/xcb.h>

namespace barhost {

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(reply);
    return a;
}

// _NET_WM_STRUT_PARTIAL: left, right, top, bottom, then the start and end of
// each of the four along its edge. Device pixels, as X11 counts them.
std::array<uint32_t, 12> strutFor(DockEdge edge, const QRect& r) {
    std::array<uint32_t, 12> s{};
    auto u = [](int v) { return static_cast<uint32_t>(std::max(v, 0)); };
    switch (edge) {
    case DockEdge::Left: s[0] = u(r.right() + 1), s[4] = u(r.top()), s[5] = u(r.bottom()); break;
    case DockEdge::Right: {
        int screenRight = QGuiApplication::primaryScreen()->geometry().right();
        s[1] = u(screenRight - r.left() + 1), s[6] = u(r.top()), s[7] = u(r.bottom());
        break;
    }
    case DockEdge::Top: s[2] = u(r.bottom() + 1), s[8] = u(r.left()), s[9] = u(r.right()); break;
    case DockEdge::Bottom: {
        int screenBottom = QGuiApplication::primaryScreen()->geometry().bottom();
        s[3] = u(screenBottom - r.top() + 1), s[10] = u(r.left()), s[11] = u(r.right());
        break;
    }
    case DockEdge::Floating: break;
    }
    return s;
}

void setAtoms(xcb_connection_t* c, xcb_window_t win, const char* property,
              std::initializer_list<const char*> names) {
    std::vector<xcb_atom_t> atoms;
    for (const char* n : names)
        atoms.push_back(atom(c, n));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, property), XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
}

// Qt's own window-type attribute does not reach the X window here (it stays
// NORMAL), so a docked bar's type is written directly, like the strut. A
// floating bar keeps the type Qt gave its new native window.
void setDockHints(QWidget* w, DockEdge edge) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return; // docking is an X11 matter
    xcb_connection_t* c = x11->connection();
    auto win = static_cast<xcb_window_t>(w->winId());
    xcb_atom_t partial = atom(c, "_NET_WM_STRUT_PARTIAL");
    xcb_atom_t plain = atom(c, "_NET_WM_STRUT");
    if (edge == DockEdge::Floating) {
        xcb_delete_property(c, win, partial);
        xcb_delete_property(c, win, plain);
    } else {
        setAtoms(c, win, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DOCK"});
        auto s = strutFor(edge, w->frameGeometry());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, partial, XCB_ATOM_CARDINAL, 32, 12,
                            s.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, plain, XCB_ATOM_CARDINAL, 32, 4,
                            s.data());
    }
    xcb_flush(c);
}

} // namespace

void applyWindowHints(HWND bar, DockEdge edge, bool alwaysOnTop) {
    QWidget* w = pmx::windowWidget(bar);
    if (!w || !w->isWindow()) return;
    bool docked = edge != DockEdge::Floating;
    Qt::WindowFlags flags = w->windowFlags() | Qt::FramelessWindowHint;
    flags.setFlag(Qt::WindowStaysOnTopHint, alwaysOnTop || docked);
    if (flags != w->windowFlags() || w->testAttribute(Qt::WA_X11NetWmWindowTypeDock) != docked) {
        bool visible = w->isVisible();
        QPoint pos = w->pos();
        w->setAttribute(Qt::WA_X11NetWmWindowTypeDock, docked);
        w->setWindowFlags(flags); // hides the window and gives it a new native window
        w->move(pos);
        if (visible) w->show();
    }
    // Before the first show too: a window manager reads the type when the window is mapped.
    setDockHints(w, edge);
}

} // namespace barhost
