// WinCreateDlg and WinLoadDlg: a dialog made from its binary template. The
// frame comes first, its procedure subclassed with the dialog procedure, then
// every item in template order, each behind the one before (HWND_BOTTOM), so
// that QW_TOP and QW_NEXT walk the dialog in its own order. Positions and
// sizes are dialog units (dialog_units.h), relative to the parent: the
// desktop's lower-left corner for the frame, the frame's for the items.
// A frame with a title bar is made that much taller than its template says:
// the title bar sits above the template's area instead of over its top items
// (which a template places up to a few units under its top edge).
#include "win/dialog_create.h"
#include "driver/driver.h"
#include "pm/pmwin.h"
#include "pm/pmx_resources.h"
#include "win/core_state.h"
#include "win/dialog_items.h"
#include "win/dialog_state.h"
#include "win/dialog_units.h"
#include "win/dlg_template.h"
#include "win/frame_layout.h"
#include "win/keep_inside.h"

#include <cstdint>
#include <cstring>

namespace pm {

namespace {

PCSZ classArg(const DlgTemplateItem& item) {
    if (item.classId != 0) return reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(item.classId));
    return item.className.c_str();
}

struct Builder {
    DialogUnits units = systemDialogUnits();
    std::vector<HWND> preorder; // the frame, then every item, as the template lists them

    HWND create(HWND parent, HWND owner, const DlgTemplateItem& item, ULONG style,
                LONG extraHeight = 0) {
        // The frame reads its creation flags as one aligned ULONG.
        ULONG frameFlags = 0;
        void* ctlData = nullptr;
        if (item.hasCtlData && item.classId == WC_FRAME_ID && item.ctlData.size() >= 4) {
            std::memcpy(&frameFlags, item.ctlData.data(), 4);
            ctlData = &frameFlags;
        } else if (item.hasCtlData && !item.ctlData.empty()) {
            ctlData = const_cast<BYTE*>(item.ctlData.data());
        }
        const HWND hwnd = WinCreateWindow(
            parent, classArg(item), item.text.c_str(), style, dialogUnitsToPixelsX(item.x, units),
            dialogUnitsToPixelsY(item.y, units), dialogUnitsToPixelsX(item.cx, units),
            dialogUnitsToPixelsY(item.cy, units) + extraHeight, owner, HWND_BOTTOM, item.id,
            ctlData, nullptr);
        if (hwnd) preorder.push_back(hwnd);
        return hwnd;
    }

    bool createChildren(HWND parent, HWND dlg, const DlgTemplateItem& item) {
        for (const DlgTemplateItem& child : item.children) {
            const HWND hwnd = create(parent, dlg, child, child.style);
            if (!hwnd || !createChildren(hwnd, dlg, child)) return false;
        }
        return true;
    }
};

LONG titleBarRoom(const DlgTemplateItem& root) {
    ULONG flags = 0;
    if (root.classId != WC_FRAME_ID || root.ctlData.size() < 4) return 0;
    std::memcpy(&flags, root.ctlData.data(), 4);
    return (flags & (FCF_TITLEBAR | FCF_SYSMENU)) ? kTitleBarHeight : 0;
}

// A dialog on the desktop comes up whole where a person can reach it: the
// place its template gives, moved just enough to stay clear of the strips that
// docked bars keep (they stay above other windows) and on the screen.
void keepOnWorkArea(Window& w) {
    const POINTL at = keepInside(POINTL{w.x, w.y}, SIZEL{w.cx, w.cy}, driver().workArea());
    if (at.x != w.x || at.y != w.y) WinSetWindowPos(w.hwnd, NULLHANDLE, at.x, at.y, 0, 0, SWP_MOVE);
}

HWND initialFocus(HWND dlg, const Builder& b, USHORT focusItem) {
    if (focusItem != 0xFFFF && focusItem > 0 && focusItem < b.preorder.size())
        return b.preorder[focusItem];
    if (HWND h = nextTabItem(dlg, NULLHANDLE, false)) return h;
    for (HWND h : dialogItems(dlg))
        if (canTakeFocus(h)) return h;
    return dlg;
}

} // namespace

HWND createDialog(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, std::span<const BYTE> bytes,
                  PVOID pCreateParams) {
    DlgTemplate t;
    std::string error;
    if (!parseDlgTemplate(bytes, &t, &error)) {
        setError(PMERR_INVALID_PARAMETER);
        return NULLHANDLE;
    }
    const HWND parent = hwndParent == NULLHANDLE ? HWND_DESKTOP : hwndParent;
    Builder b;
    const HWND dlg =
        b.create(parent, hwndOwner, t.root, t.root.style & ~WS_VISIBLE, titleBarRoom(t.root));
    Window* w = windowFromHandle(dlg);
    if (!w) return NULLHANDLE;
    if (parent == HWND_DESKTOP) keepOnWorkArea(*w);
    w->dialog = std::make_unique<DialogState>();
    w->dialog->frameProc = WinSubclassWindow(dlg, pfnDlgProc ? pfnDlgProc : WinDefDlgProc);
    if (!b.createChildren(dlg, dlg, t.root)) {
        WinDestroyWindow(dlg);
        setError(PMERR_INVALID_PARAMETER);
        return NULLHANDLE;
    }
    const HWND focus = initialFocus(dlg, b, t.focusItem);
    const MRESULT ownFocus = WinSendMsg(dlg, WM_INITDLG, MPFROMHWND(focus), pCreateParams);
    w = windowFromHandle(dlg);
    if (!w || !w->dialog) return NULLHANDLE; // destroyed inside WM_INITDLG
    if (w->dialog->dismissed) return dlg;
    if (!ownFocus && windowFromHandle(focus)) WinSetFocus(HWND_DESKTOP, focus);
    if (t.root.style & WS_VISIBLE) WinShowWindow(dlg, TRUE);
    return dlg;
}

} // namespace pm

HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const void* pdlgt,
                  PVOID pCreateParams) {
    if (!pdlgt) {
        pm::setError(PMERR_INVALID_PARAMETER);
        return NULLHANDLE;
    }
    // The template's first word is its size in bytes.
    USHORT cb = 0;
    std::memcpy(&cb, pdlgt, sizeof cb);
    return pm::createDialog(hwndParent, hwndOwner, pfnDlgProc,
                            std::span(static_cast<const BYTE*>(pdlgt), cb), pCreateParams);
}

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
    const BYTE* data = nullptr;
    ULONG size = 0;
    if (!pmx::findResource(hmod, RT_DIALOG, idDlg, &data, &size)) {
        pm::setError(PMERR_RESOURCE_NOT_FOUND);
        return NULLHANDLE;
    }
    return pm::createDialog(hwndParent, hwndOwner, pfnDlgProc, std::span(data, size),
                            pCreateParams);
}
