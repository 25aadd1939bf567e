// WinLoadMenu and WinCreateMenu: a hidden WC_MENU window built from a binary
// menu template.
#include "pm/pmwin.h"
#include "pm/pmx_resources.h"
#include "win/core_state.h"
#include "win/menu_popup.h"
#include "win/menu_state.h"
#include "win/menu_template.h"

#include <cstring>
#include <span>

namespace pm {

namespace {

std::unique_ptr<MenuState> stateFrom(const MenuTemplate& t) {
    auto s = std::make_unique<MenuState>();
    for (const MenuTemplateItem& item : t.items)
        s->items.push_back(MenuItem{item.style, item.attribute, item.id, item.text});
    return s;
}

// Parses before creating anything, so a malformed template leaves no window behind. The menu state
// is attached only after WinCreateWindow returns, so the window does not have these items yet
// while it is being created.
HWND createFromBytes(HWND hwndParent, HWND hwndOwner, ULONG id, std::span<const BYTE> bytes) {
    MenuTemplate t;
    std::string error;
    if (!parseMenuTemplate(bytes, &t, &error)) {
        setError(PMERR_INVALID_PARAMETER);
        return NULLHANDLE;
    }
    const HWND parent = hwndParent == NULLHANDLE ? HWND_DESKTOP : hwndParent;
    const HWND menu = WinCreateWindow(parent, WC_MENU, "", 0, 0, 0, 0, 0, hwndOwner, HWND_BOTTOM,
                                      id, nullptr, nullptr);
    Window* w = windowFromHandle(menu);
    // Also catches a failed WinCreateWindow, whose null handle finds no window.
    if (!w) return NULLHANDLE;
    w->menu = stateFrom(t);
    return menu;
}

} // namespace

} // namespace pm

HWND WinCreateMenu(HWND hwndParent, const void* lpmt) {
    if (!lpmt) {
        pm::setError(PMERR_INVALID_PARAMETER);
        return NULLHANDLE;
    }
    // The template's first word is its size in bytes.
    USHORT cb = 0;
    // Copied bytewise because lpmt need not be aligned for a USHORT. The caller's buffer has to
    // hold all cb bytes, as nothing else tells its length here.
    std::memcpy(&cb, lpmt, sizeof cb);
    return pm::createFromBytes(hwndParent, NULLHANDLE, 0,
                               std::span(static_cast<const BYTE*>(lpmt), cb));
}

HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
    const BYTE* data = nullptr;
    ULONG size = 0;
    if (!pmx::findResource(hmod, RT_MENU, idMenu, &data, &size)) {
        pm::setError(PMERR_RESOURCE_NOT_FOUND);
        return NULLHANDLE;
    }
    // The desktop is not taken as an owner window; the menu then has no owner at all.
    const HWND owner = hwndFrame == HWND_DESKTOP ? NULLHANDLE : hwndFrame;
    return pm::createFromBytes(HWND_DESKTOP, owner, idMenu, std::span(data, size));
}

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs) {
    using namespace pm;
    const Window* menu = windowFromHandle(hwndMenu);
    // A live window is not enough: it must carry menu state, as createFromBytes attaches it.
    if (!menu || !menu->menu) {
        setError(PMERR_INVALID_HWND);
        return FALSE;
    }
    if (hwndParent != HWND_DESKTOP && !windowFromHandle(hwndParent)) {
        setError(PMERR_INVALID_HWND);
        return FALSE;
    }
    PopupPlacement p;
    p.at = POINTL{x, y};
    // x and y come in hwndParent's coordinates, while the placement holds desktop ones.
    WinMapWindowPoints(hwndParent, HWND_DESKTOP, &p.at, 1);
    p.hConstrain = (fs & PU_HCONSTRAIN) != 0;
    p.vConstrain = (fs & PU_VCONSTRAIN) != 0;
    // idItem counts only with PU_POSITIONONITEM; otherwise -1 takes its place.
    p.activeId = (fs & PU_POSITIONONITEM) ? idItem : -1;
    p.buttons = fs & (PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2);
    p.keyboard = (fs & PU_KEYBOARD) != 0;
    // The desktop itself is not passed on as the origin; the owner takes its place, and that
    // handle is not checked here.
    p.from = hwndParent != HWND_DESKTOP ? hwndParent : hwndOwner;
    return runPopup(hwndMenu, hwndOwner, p);
}
