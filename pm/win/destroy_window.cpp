// WinDestroyWindow, in this order:
//  1. top-level windows owned by the window or a descendant are destroyed
//     (a dialog among them is first dismissed with DID_ERROR, which ends its
//     modal loop);
//  2. WM_DESTROY goes to the window, then to its children, parent first,
//     depth first, front to back;
//  3. the records are freed, children before their parent: timers stopped,
//     queued messages dropped, focus/capture/activation cleared, the surface
//     detached from any presentation space still drawing on it.
// A window already being destroyed is left to the destruction under way.
#include "driver/driver.h"
#include "gpi/ps.h"
#include "win/core_state.h"

#include <algorithm>

using namespace pm;

namespace {

// Owned top-level windows of `hwnd` or of any descendant of it, front first.
std::vector<HWND> ownedTopLevels(HWND hwnd) {
    std::vector<HWND> out;
    for (const Window* root : {&core().desktop, &core().object}) {
        for (HWND h : root->children) {
            const Window* w = windowFromHandle(h);
            if (w && !w->destroying && w->owner != NULLHANDLE && h != hwnd &&
                isDescendant(w->owner, hwnd))
                out.push_back(h);
        }
    }
    return out;
}

void destroyOwned(HWND hwnd) {
    for (HWND owned : ownedTopLevels(hwnd)) {
        Window* w = windowFromHandle(owned);
        if (!w || w->destroying) continue;
        if (w->dialog) WinDismissDlg(owned, DID_ERROR);
        WinDestroyWindow(owned);
    }
}

void sendDestroy(HWND hwnd) {
    Window* w = windowFromHandle(hwnd);
    if (!w) return;
    w->destroying = true;
    WinSendMsg(hwnd, WM_DESTROY, MPVOID, MPVOID);
    w = windowFromHandle(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
        Window* cw = windowFromHandle(child);
        if (cw && !cw->destroying) sendDestroy(child);
    }
}

void clearReferences(HWND hwnd) {
    Core& c = core();
    if (c.focus == hwnd) {
        c.focus = NULLHANDLE;
        driver().focusChanged(nullptr);
    }
    if (c.capture == hwnd) {
        c.capture = NULLHANDLE;
        driver().captureChanged(nullptr);
    }
    if (c.active == hwnd) c.active = NULLHANDLE;
    for (HWND h : c.windows.handles())
        if (Window* w = windowFromHandle(h); w && w->owner == hwnd) w->owner = NULLHANDLE;
}

void freeWindow(HWND hwnd) {
    Window* w = windowFromHandle(hwnd);
    if (!w) return;
    while (!w->children.empty()) {
        const HWND child = w->children.front();
        if (windowFromHandle(child))
            freeWindow(child);
        else
            w->children.erase(w->children.begin());
    }
    driver().windowDestroyed(*w);
    stopTimersOf(hwnd);
    purgeQueuedFor(hwnd);
    clearReferences(hwnd);
    dropSurface(*w);
    if (Window* parent = parentRecord(w->parent)) unlinkChild(*parent, hwnd);
    core().windows.remove(hwnd);
}

} // namespace

namespace pm {

void destroyAllWindows() {
    for (Window* root : {&core().desktop, &core().object}) {
        const std::vector<HWND> topLevel = root->children;
        for (HWND h : topLevel)
            WinDestroyWindow(h);
    }
    // Whatever is still there is mid-destruction further up the stack (a
    // WinTerminate from a WM_DESTROY): free it now; the callers re-check.
    for (Window* root : {&core().desktop, &core().object}) {
        while (!root->children.empty()) {
            const HWND h = root->children.front();
            if (windowFromHandle(h))
                freeWindow(h);
            else
                root->children.erase(root->children.begin());
        }
    }
}

} // namespace pm

BOOL WinDestroyWindow(HWND hwnd) {
    Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    if (w->destroying) return TRUE;
    destroyOwned(hwnd);
    if (!windowFromHandle(hwnd)) return TRUE; // an owned window's destruction took this one with it
    sendDestroy(hwnd);
    freeWindow(hwnd);
    return TRUE;
}
