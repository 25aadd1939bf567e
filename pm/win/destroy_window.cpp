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
//
// Owned windows may own windows in turn, in chains of any length, and an owner
// may sit below a window it owns (a cycle): the owned windows are walked with
// a stack of our own, not by recursion, and a window whose owned windows are
// being taken down is not started again.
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

// Windows whose owned windows are being destroyed, by this call or by one
// further up the stack (a WM_DESTROY that destroys another window).
std::vector<HWND>& ownersUnderWay() {
    static std::vector<HWND> under;
    return under;
}

bool underWay(HWND hwnd) {
    const auto& u = ownersUnderWay();
    return std::find(u.begin(), u.end(), hwnd) != u.end();
}

void settle(HWND hwnd) {
    auto& u = ownersUnderWay();
    u.erase(std::remove(u.begin(), u.end(), hwnd), u.end());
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

// One window whose owned windows are gone by now: the window and its children.
void destroyTree(HWND hwnd) {
    const Window* w = windowFromHandle(hwnd);
    if (!w || w->destroying) return; // taken with another window meanwhile
    sendDestroy(hwnd);
    freeWindow(hwnd);
}

// Depth first, owned windows before their owner, front to back: each frame is
// a window and the owned windows it had when it was reached.
void destroyWithOwned(HWND root) {
    struct Frame {
        HWND hwnd;
        std::vector<HWND> owned;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    auto reach = [&stack](HWND hwnd) {
        ownersUnderWay().push_back(hwnd);
        stack.push_back(Frame{hwnd, ownedTopLevels(hwnd)});
    };
    reach(root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.owned.size()) {
            const HWND done = top.hwnd;
            stack.pop_back();
            settle(done);
            destroyTree(done);
            continue;
        }
        const HWND owned = top.owned[top.next++];
        const Window* w = windowFromHandle(owned);
        if (!w || w->destroying || underWay(owned)) continue;
        if (w->dialog) WinDismissDlg(owned, DID_ERROR);
        w = windowFromHandle(owned);
        if (w && !w->destroying && !underWay(owned)) reach(owned);
    }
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
    if (w->destroying || underWay(hwnd)) return TRUE;
    destroyWithOwned(hwnd);
    return TRUE;
}
