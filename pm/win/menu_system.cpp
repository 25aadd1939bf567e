/*
 * Builds a frame's system menu as a child window of class WC_MENU and attaches its MenuState
 * directly.
 */
#include "win/menu_system.h"

#include "pm/pmwin.h"
#include "win/menu_state.h"
#include "win/window.h"

namespace pm {

HWND createSystemMenu(HWND frame) {
    // The frame is both parent and owner; runPopup posts the choice to the owner.
    const HWND menu = WinCreateWindow(frame, WC_MENU, "", WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP,
                                      FID_SYSMENU, nullptr, nullptr);
    Window* w = windowFromHandle(menu);
    if (!w) return NULLHANDLE;
    w->menu = std::make_unique<MenuState>();
    w->menu->system = true;
    w->menu->items = {{MIS_TEXT, 0, SC_MOVE, "~Move"}, {MIS_TEXT, 0, SC_CLOSE, "~Close\tAlt+F4"}};
    return menu;
}

} // namespace pm
