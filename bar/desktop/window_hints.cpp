#include "window_hints.h"

#include "pm/pmx_driver.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_wayland.h"
#include "pm/pmx_x11.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace barhost {

namespace {

constexpr const char* kDockedProperty = "barhostDocked"; // what the window was last typed as
// Qt's X11 platform types a window from this property of its QWindow each time
// it makes the native window: 1 normal, 4 dock.
constexpr const char* kQtWindowType = "_q_xcb_wm_window_type";
constexpr int kQtTypeNormal = 0x1;
constexpr int kQtTypeDock = 0x4;

void setAtom(xcb_connection_t* c, xcb_window_t win, const char* property, const char* value) {
    xcb_atom_t a = pmx::x11Atom(value);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, pmx::x11Atom(property), XCB_ATOM_ATOM, 32, 1,
                        &a);
}

// A docked bar is part of every desktop, as a panel is (EWMH: asked of the
// window manager by a message once the window is mapped).
void showOnAllDesktops(const QWidget* w, xcb_window_t win) {
    if (!w->isVisible()) return;
    const std::uint32_t allDesktops = 0xFFFFFFFFu, byApplication = 1;
    pmx::askWindowManager(win, "_NET_WM_DESKTOP", {allDesktops, byApplication, 0, 0, 0});
}

// The type and the strut, written by hand: Qt types every window it makes NORMAL.
void writeDockHints(QWidget* w, const BarHints& hints) {
    xcb_connection_t* c = pmx::x11Connection();
    if (!c) return; // docking is an X11 matter
    w->winId();     // makes the native window when there is none
    // Not the widget's own id: that one stays the first native window when Qt makes another.
    auto win = static_cast<xcb_window_t>(w->windowHandle()->winId());
    const bool docked = hints.edge != DockEdge::Floating;
    setAtom(c, win, "_NET_WM_WINDOW_TYPE",
            docked ? "_NET_WM_WINDOW_TYPE_DOCK" : "_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_atom_t partial = pmx::x11Atom("_NET_WM_STRUT_PARTIAL");
    xcb_atom_t plain = pmx::x11Atom("_NET_WM_STRUT");
    if (docked) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, partial, XCB_ATOM_CARDINAL, 32, 12,
                            hints.strut.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, plain, XCB_ATOM_CARDINAL, 32, 4,
                            hints.strut.data());
        showOnAllDesktops(w, win);
    } else {
        xcb_delete_property(c, win, partial);
        xcb_delete_property(c, win, plain);
    }
    xcb_flush(c);
}

} // namespace

// A layer surface places itself (pmx_wayland.h); an ordinary Wayland window
// is placed by the compositor.
bool windowSystemPlacesWindows() {
    return pmx::currentDriver() != pmx::DriverKind::Wayland &&
           QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void startWindowSystemMove(HWND bar) {
    QWidget* w = pmx::windowWidget(bar);
    if (w && w->windowHandle()) w->windowHandle()->startSystemMove();
}

namespace {

pmx::LayerEdge layerEdge(DockEdge edge) {
    switch (edge) {
    case DockEdge::Top: return pmx::LayerEdge::Top;
    case DockEdge::Bottom: return pmx::LayerEdge::Bottom;
    case DockEdge::Left: return pmx::LayerEdge::Left;
    case DockEdge::Right: return pmx::LayerEdge::Right;
    default: return pmx::LayerEdge::None;
    }
}

} // namespace

// On a compositor with the layer shell the bar is a layer surface on its
// monitor's output: docked at its edge with its thickness reserved, or
// floating where it was left; the overlay layer keeps it above other windows,
// the top layer otherwise.
void applyWindowHints(HWND bar, const BarHints& hints) {
    if (pmx::currentDriver() == pmx::DriverKind::Wayland) {
        pmx::LayerPlacement placement;
        placement.edge = layerEdge(hints.edge);
        placement.overlay = hints.alwaysOnTop;
        placement.output = hints.monitor.toStdString();
        placement.area = hints.monitorArea;
        pmx::setLayerPlacement(bar, placement);
        return;
    }
    QWidget* w = pmx::windowWidget(bar);
    if (!w || !w->isWindow()) return;
    const bool docked = hints.edge != DockEdge::Floating && !windowSystemPlacesWindows();
    // A click on the bar leaves the keyboard where it was (WM_HINTS input
    // false): the bar is glanced at, not typed into.
    Qt::WindowFlags flags =
        w->windowFlags() | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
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
