/*
 * Turns Qt's screens into rectangles on the PM desktop and asks the X server for the root window
 * and for the space other docks reserve. Every conversion goes through one frame, the primary
 * screen's scale and height, read afresh on each call, so rectangles taken before a monitor change
 * must not be mixed with later ones. Without an X11 connection the root area falls back to the box
 * around the monitors and no struts are found. A single watch, shared by all callers, turns bursts
 * of screen signals into one posted message.
 */
#include "monitors.h"

#include "pm/pmwin.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_x11.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace barhost {

namespace {

// The PM layer counts desktop pixels from the primary screen's bottom, at the
// primary screen's scale; so does every rectangle here.
struct DesktopFrame {
    double scale = 1.0;
    LONG height = 0; // the primary screen's, in device pixels
};

LONG device(double v, double scale) {
    return static_cast<LONG>(std::lround(v * scale));
}

DesktopFrame desktopFrame() {
    const QScreen* p = QGuiApplication::primaryScreen();
    if (!p) return DesktopFrame{};
    return DesktopFrame{p->devicePixelRatio(),
                        device(p->geometry().height(), p->devicePixelRatio())};
}

// Qt counts y downward, so the bottom edge comes from y + height. With a primary 1080 high at
// scale 1, a screen at y 200 and 720 high gets yBottom 1080 - 920 = 160 and yTop 880. Edges are
// rounded, not sizes, so screens that touch in Qt still touch here.
RECTL toDesktop(const QRect& g, const DesktopFrame& f) {
    return RECTL{device(g.x(), f.scale), f.height - device(g.y() + g.height(), f.scale),
                 device(g.x() + g.width(), f.scale), f.height - device(g.y(), f.scale)};
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    return it.rem ? it.data->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// A property of 32-bit values, empty when the window has none of that type.
std::vector<std::uint32_t> cardinals(xcb_connection_t* c, xcb_window_t win, xcb_atom_t property,
                                     xcb_atom_t type, std::uint32_t most) {
    std::vector<std::uint32_t> out;
    // Waits for the server's answer. An error, such as a window closed meanwhile, gives a null
    // reply and so an empty result.
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, win, property, type, 0, most), nullptr);
    if (!r) return out;
    if (r->format == 32 && r->type == type) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        // The length is in bytes, so 48 bytes make 12 values.
        out.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return out;
}

// The older strut, without a part along the edge, reserves the whole edge.
std::array<std::uint32_t, 12> strutOf(xcb_connection_t* c, xcb_window_t win) {
    std::array<std::uint32_t, 12> s{};
    // A full partial strut wins even when it is all zeros; the older property is then not read.
    auto partial = cardinals(c, win, pmx::x11Atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 12);
    if (partial.size() == 12) {
        std::copy(partial.begin(), partial.end(), s.begin());
        return s;
    }
    auto plain = cardinals(c, win, pmx::x11Atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 4);
    if (plain.size() != 4) return s;
    std::copy(plain.begin(), plain.end(), s.begin());
    // Entries 4 to 11 are start and end pairs, one for each edge; the starts stay 0 and entries 5,
    // 7, 9 and 11 become the ends.
    for (std::size_t i = 4; i < 12; i += 2)
        s[i + 1] = 0xFFFFu; // every pixel along the edge
    return s;
}

} // namespace

std::vector<Monitor> currentMonitors() {
    std::vector<Monitor> out;
    const DesktopFrame f = desktopFrame();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // A platform without monitor names (offscreen) still has a screen to name.
    for (const QScreen* s : QGuiApplication::screens())
        out.push_back(Monitor{s->name().isEmpty() ? QStringLiteral("screen") : s->name(),
                              toDesktop(s->geometry(), f), s == primary});
    return out;
}

RECTL rootArea() {
    const DesktopFrame f = desktopFrame();
    if (xcb_connection_t* c = pmx::x11Connection()) {
        // Asked each time: the screen grows and shrinks with its monitors.
        xcb_get_geometry_reply_t* g =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, rootWindow(c)), nullptr);
        if (g) {
            // The root's top is the desktop's f.height. A root 1440 high over a primary of 1080
            // gives yBottom -360.
            const RECTL root{0, f.height - g->height, g->width, f.height};
            std::free(g);
            return root;
        }
    }
    RECTL box{0, 0, 0, 0};
    bool first = true;
    for (const Monitor& m : currentMonitors()) {
        // The first monitor replaces the zero box instead of being joined to it, which would pull
        // the origin into the result.
        box = first
                  ? m.area
                  : RECTL{std::min(box.xLeft, m.area.xLeft), std::min(box.yBottom, m.area.yBottom),
                          std::max(box.xRight, m.area.xRight), std::max(box.yTop, m.area.yTop)};
        first = false;
    }
    return box;
}

std::vector<std::array<std::uint32_t, 12>> otherDockStruts(HWND self) {
    std::vector<std::array<std::uint32_t, 12>> out;
    xcb_connection_t* c = pmx::x11Connection();
    if (!c) return out;
    xcb_window_t own = XCB_WINDOW_NONE;
    if (QWidget* w = pmx::windowWidget(self); w && w->windowHandle())
        own = static_cast<xcb_window_t>(w->windowHandle()->winId());
    const auto clients =
        cardinals(c, rootWindow(c), pmx::x11Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 4096);
    for (std::uint32_t win : clients) {
        if (win == own) continue;
        const auto s = strutOf(c, win);
        // Only the first four values are reserved distances; the rest merely say where along an
        // edge, so they don't make a window a dock.
        if (std::any_of(s.begin(), s.begin() + 4, [](std::uint32_t v) { return v != 0; }))
            out.push_back(s);
    }
    return out;
}

void watchMonitors(HWND hwnd, ULONG msg) {
    static QPointer<QObject> watch;
    // Deleting the old watch drops its connections and any message still waiting on its timer, so
    // a new call replaces the earlier one and msg 0 just stops it.
    delete watch;
    if (msg == 0 || !qApp) return;
    watch = new QObject(qApp);
    QObject* context = watch;
    auto pending = std::make_shared<bool>(false);
    // Qt tells of each screen apart; the bar looks once they are all in.
    auto tell = [context, pending, hwnd, msg] {
        if (*pending) return;
        *pending = true;
        // Runs once control is back in the event loop; signals arriving before that find pending
        // set and add nothing. The flag is cleared before posting, so a later change posts again.
        QTimer::singleShot(0, context, [pending, hwnd, msg] {
            *pending = false;
            WinPostMsg(hwnd, msg, MPVOID, MPVOID);
        });
    };
    auto follow = [context, tell](QScreen* s) {
        QObject::connect(s, &QScreen::geometryChanged, context, tell);
    };
    for (QScreen* s : QGuiApplication::screens())
        follow(s);
    QObject::connect(qApp, &QGuiApplication::screenAdded, context, [follow, tell](QScreen* s) {
        follow(s);
        tell();
    });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, context, tell);
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, context, tell);
}

} // namespace barhost
