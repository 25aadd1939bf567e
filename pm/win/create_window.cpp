// WinCreateWindow. What a new window is sent, in order:
//   (driver: windowCreated) WM_CREATE(pCtlData, &CREATESTRUCT)
//   WM_SIZE((0,0), (cx,cy))        when cx or cy is nonzero
// then, with WS_VISIBLE, the window is shown and invalid (WM_PAINT follows from
// the queue). A nonzero WM_CREATE result refuses the window: it is destroyed
// (WM_DESTROY) and NULLHANDLE returned.
#include "driver/driver.h"
#include "win/core_state.h"

using namespace pm;

namespace {

bool ownerValid(HWND owner) {
    return owner == NULLHANDLE || windowFromHandle(owner) != nullptr;
}

bool insertBehindValid(HWND parent, HWND behind) {
    if (behind == HWND_TOP || behind == HWND_BOTTOM || behind == NULLHANDLE) return true;
    const Window* sibling = windowFromHandle(behind);
    return sibling && sibling->parent == parent;
}

std::unique_ptr<Window> makeRecord(const WindowClass& cls, HWND parent, PCSZ text, ULONG style,
                                   LONG x, LONG y, LONG cx, LONG cy, HWND owner, ULONG id) {
    auto w = std::make_unique<Window>();
    w->cls = &cls;
    w->proc = cls.proc;
    w->parent = parent;
    w->owner = owner;
    w->style = style & ~WS_VISIBLE; // shown once WM_CREATE has accepted the window
    w->id = id;
    w->text = text ? text : "";
    w->x = x;
    w->y = y;
    w->cx = cx < 0 ? 0 : cx;
    w->cy = cy < 0 ? 0 : cy;
    w->words.assign(cls.cbWindowData, 0);
    return w;
}

} // namespace

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams) {
    Core& c = core();
    if (c.hab == NULLHANDLE) {
        setError(PMERR_INVALID_PARAMETER);
        return NULLHANDLE;
    }
    Window* parent = parentRecord(hwndParent);
    if (!parent || parent->destroying || !ownerValid(hwndOwner) ||
        !insertBehindValid(hwndParent, hwndInsertBehind)) {
        setError(PMERR_INVALID_HWND);
        return NULLHANDLE;
    }
    const WindowClass* cls = findClass(pszClass);
    if (!cls) {
        setError(PMERR_INVALID_PARAMETER);
        return NULLHANDLE;
    }
    auto record = makeRecord(*cls, hwndParent, pszName, flStyle, x, y, cx, cy, hwndOwner, id);
    Window* w = record.get();
    const HWND hwnd = c.windows.add(std::move(record));
    if (hwnd == NULLHANDLE) {
        setError(PMERR_INVALID_PARAMETER);
        return NULLHANDLE;
    }
    w->hwnd = hwnd;
    linkChild(*parent, hwnd, hwndInsertBehind == NULLHANDLE ? HWND_TOP : hwndInsertBehind);
    driver().windowCreated(*w);

    CREATESTRUCT cs{pPresParams, pCtlData, id,      hwndInsertBehind, hwndOwner, w->cy,     w->cx,
                    y,           x,        flStyle, pszName,          pszClass,  hwndParent};
    const MRESULT refused = WinSendMsg(hwnd, WM_CREATE, MPFROMP(pCtlData), MPFROMP(&cs));
    if (refused) {
        WinDestroyWindow(hwnd);
        return NULLHANDLE;
    }
    // WM_CREATE may have destroyed the window itself.
    if (!windowFromHandle(hwnd)) return NULLHANDLE;
    if (w->cx || w->cy) WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(0, 0), MPFROM2SHORT(w->cx, w->cy));
    w = windowFromHandle(hwnd);
    if (!w) return NULLHANDLE;
    if (flStyle & WS_VISIBLE) {
        w->style |= WS_VISIBLE;
        invalidateRect(*w, RECTL{0, 0, w->cx, w->cy}, true);
    }
    driver().windowChanged(*w);
    return hwnd;
}
