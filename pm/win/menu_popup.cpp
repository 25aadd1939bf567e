// The driver shows a pop-up menu and reports how it closed; the modal loop is
// ours (WinGetMsg/WinDispatchMsg), so the PM queue keeps its order while the
// menu is open. Separators and disabled items are shown and can never be
// chosen: a choice the menu does not offer is dropped here, whatever the
// driver reported.
#include "win/menu_popup.h"

#include "pm/pmwin.h"
#include "win/core_state.h"
#include "win/menu_state.h"

#include <algorithm>
#include <vector>

namespace pm {

namespace {

std::vector<USHORT> choosableIds(const MenuState& state) {
    std::vector<USHORT> ids;
    for (const MenuItem& item : state.items)
        if (!(item.style & MIS_SEPARATOR) && !(item.attribute & MIA_DISABLED))
            ids.push_back(item.id);
    return ids;
}

// false: a WM_QUIT ended the loop (posted again for the loop outside).
bool runLoop(const PopupResult& result) {
    QMSG qmsg{};
    while (!result.closed) {
        if (!WinGetMsg(core().hab, &qmsg, NULLHANDLE, 0, 0)) {
            if (qmsg.msg == WM_QUIT) WinPostMsg(qmsg.hwnd, WM_QUIT, qmsg.mp1, qmsg.mp2);
            return false;
        }
        WinDispatchMsg(core().hab, &qmsg);
    }
    return true;
}

void deliverChoice(HWND owner, bool system, LONG id, const std::vector<USHORT>& choosable) {
    if (id < 0 || !windowFromHandle(owner)) return;
    if (std::find(choosable.begin(), choosable.end(), id) == choosable.end()) return;
    WinPostMsg(owner, system ? WM_SYSCOMMAND : WM_COMMAND, MPFROMSHORT(id),
               MPFROM2SHORT(CMDSRC_MENU, TRUE));
}

} // namespace

BOOL runPopup(HWND menu, HWND owner, const PopupPlacement& placement) {
    Window* w = windowFromHandle(menu);
    if (!w || !w->menu || w->menu->popupOpen) return FALSE;
    const bool system = w->menu->system;
    const std::vector<USHORT> choosable = choosableIds(*w->menu);
    PopupResult result;
    if (!driver().openPopup(*w, placement, &result)) return FALSE;
    w->menu->popupOpen = true;
    const bool ended = runLoop(result);
    driver().closePopup(menu);
    // The menu window may have died inside the loop.
    if (Window* still = windowFromHandle(menu); still && still->menu)
        still->menu->popupOpen = false;
    if (ended) deliverChoice(owner, system, result.chosen, choosable);
    return TRUE;
}

} // namespace pm
