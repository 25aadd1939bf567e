// WC_MENU, a menu window holding items (style, attribute, id, text).
//
// A pop-up menu's window is hidden; WinPopupMenu shows its items. A frame's
// system menu is a visible child button that pops its items up below itself.
// Messages: MM_QUERYITEMCOUNT; MM_ITEMIDFROMPOSITION (mp1 position: the id,
// or MIT_ERROR); MM_QUERYITEMTEXT (mp1 MPFROM2SHORT(id, buffer size), mp2 the
// buffer: the length copied, the text cut to the buffer and NUL-terminated);
// WM_PAINT and WM_BUTTON1DOWN for the system-menu button. The items are
// freed with the window.
#include "win/menu_window.h"

#include "driver/driver.h"
#include "pm/pmgpi.h"
#include "pm/pmwin.h"
#include "win/menu_popup.h"
#include "win/menu_state.h"
#include "win/window.h"

#include <algorithm>
#include <cstring>

namespace pm {

namespace {

const MenuState* stateOf(HWND hwnd) {
    const Window* w = windowFromHandle(hwnd);
    return w ? w->menu.get() : nullptr;
}

const MenuItem* itemById(const MenuState& s, USHORT id) {
    for (const MenuItem& item : s.items)
        if (item.id == id) return &item;
    return nullptr;
}

MRESULT queryItemText(const MenuState& s, MPARAM mp1, MPARAM mp2) {
    const MenuItem* item = itemById(s, SHORT1FROMMP(mp1));
    const LONG cch = static_cast<SHORT>(SHORT2FROMMP(mp1));
    auto* buffer = static_cast<char*>(mp2);
    if (!item || !buffer || cch <= 0) return MRFROMLONG(0);
    const auto n = std::min<std::size_t>(item->text.size(), static_cast<std::size_t>(cch - 1));
    std::memcpy(buffer, item->text.data(), n);
    buffer[n] = '\0';
    return MRFROMLONG(static_cast<LONG>(n));
}

void paintButton(HWND hwnd) {
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL r{};
    WinQueryWindowRect(hwnd, &r);
    WinFillRect(hps, &r, CLR_PALEGRAY);
    // The classic system-menu mark: a short bar across the middle.
    const LONG w = r.xRight, h = r.yTop;
    RECTL bar{w / 4, h / 2 - 1, w - w / 4, h / 2 + 2};
    WinFillRect(hps, &bar, CLR_DARKGRAY);
    WinEndPaint(hps);
}

void popUpBelow(HWND hwnd) {
    POINTL at{0, 0};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &at, 1);
    PopupPlacement p;
    p.at = POINTL{at.x, at.y - 1};
    p.below = true;
    runPopup(hwnd, WinQueryWindow(hwnd, QW_OWNER), p);
}

} // namespace

MRESULT menuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const MenuState* s = stateOf(hwnd);
    switch (msg) {
    case MM_QUERYITEMCOUNT: return MRFROMLONG(s ? static_cast<LONG>(s->items.size()) : 0);
    case MM_ITEMIDFROMPOSITION: {
        const auto pos = static_cast<SHORT>(SHORT1FROMMP(mp1));
        if (!s || pos < 0 || static_cast<std::size_t>(pos) >= s->items.size())
            return MRFROMLONG(MIT_ERROR);
        return MRFROMLONG(s->items[static_cast<std::size_t>(pos)].id);
    }
    case MM_QUERYITEMTEXT: return s ? queryItemText(*s, mp1, mp2) : MRFROMLONG(0);
    case WM_PAINT:
        if (s && s->system) {
            paintButton(hwnd);
            return nullptr;
        }
        break;
    case WM_BUTTON1DOWN:
        if (s && s->system) {
            popUpBelow(hwnd);
            return MRFROMLONG(TRUE);
        }
        break;
    case WM_DESTROY:
        // The pop-up on screen closes, which ends its loop.
        if (s && s->popupOpen) driver().closePopup(hwnd);
        break;
    default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace pm
