#include "pm/pmx_x11.h"
#include "pm/pmx_qt.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>

namespace pmx {

xcb_connection_t* x11Connection() {
    // The offscreen platform may hold an X connection of its own: its windows are not X windows.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t x11Atom(const char* name) {
    xcb_connection_t* c = x11Connection();
    if (!c) return XCB_ATOM_NONE;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

void askWindowManager(xcb_window_t window, const char* type, std::array<std::uint32_t, 5> data) {
    xcb_connection_t* c = x11Connection();
    const xcb_screen_t* screen = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data : nullptr;
    if (!screen) return;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = window;
    m.type = x11Atom(type);
    for (std::size_t i = 0; i < data.size(); ++i)
        m.data.data32[i] = data[i];
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

// The globally active model of input (ICCCM 4.1.7): the client sets the
// focus itself when it wants it; the window manager's own clicks do not give it.
BOOL takeKeyboardFocus(HWND hwnd) {
    QWidget* widget = windowWidget(hwnd);
    QWidget* top = widget ? widget->window() : nullptr;
    if (!top || !top->isVisible()) return FALSE;
    top->raise();
    top->activateWindow();
    if (xcb_connection_t* c = x11Connection(); c && top->windowHandle()) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(top->winId()),
                            XCB_CURRENT_TIME);
        xcb_flush(c);
    }
    return TRUE;
}

} // namespace pmx
