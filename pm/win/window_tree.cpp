// The window tree: z-order among siblings, parents and owners.
#include "driver/driver.h"
#include "win/core_state.h"

#include <algorithm>

namespace pm {

// The list runs from front to back, so behind B in {A, B, C} gives {A, B, child, C}. An
// insertBehind that is not in the list puts the child in front. Neither the child's own parent
// field nor a duplicate is looked at; callers see to both.
void linkChild(Window& parent, HWND child, HWND insertBehind) {
    auto& kids = parent.children;
    if (insertBehind == HWND_BOTTOM) {
        kids.push_back(child);
        return;
    }
    auto at = std::find(kids.begin(), kids.end(), insertBehind);
    if (insertBehind == HWND_TOP || at == kids.end())
        kids.insert(kids.begin(), child);
    else
        kids.insert(at + 1, child);
}

// A child that is not listed leaves the list unchanged. The child's parent field still names the
// old parent afterwards.
void unlinkChild(Window& parent, HWND child) {
    auto& kids = parent.children;
    kids.erase(std::remove(kids.begin(), kids.end(), child), kids.end());
}

} // namespace pm

using namespace pm;

namespace {

// Step +1 goes towards the back, -1 towards the front.
HWND sibling(const Window& w, int step) {
    const Window* parent = parentRecord(w.parent);
    if (!parent) return NULLHANDLE;
    const auto& kids = parent->children;
    auto at = std::find(kids.begin(), kids.end(), w.hwnd);
    if (at == kids.end()) return NULLHANDLE;
    // Signed, so that one step before the first child is -1 and fails the range check instead of
    // wrapping to a huge index.
    const auto pos = (at - kids.begin()) + step;
    if (pos < 0 || pos >= static_cast<long>(kids.size())) return NULLHANDLE;
    return kids[static_cast<std::size_t>(pos)];
}

// An owner chain that came back to `hwnd` would send WM_CHAR round for ever.
bool ownerChainReaches(HWND from, HWND hwnd) {
    // Limits the walk by the number of records, so a loop of owners that does not include `hwnd`
    // still ends.
    std::size_t guard = core().windows.size() + 1;
    for (const Window* at = windowFromHandle(from); at && guard--; at = windowFromHandle(at->owner))
        if (at->hwnd == hwnd) return true;
    return false;
}

} // namespace

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
    const Window* w = isRoot(hwnd) ? parentRecord(hwnd) : checkWindow(hwnd);
    if (!w) return NULLHANDLE;
    switch (cmd) {
    case QW_PARENT: return w->parent;
    case QW_OWNER: return w->owner;
    case QW_TOP: return w->children.empty() ? NULLHANDLE : w->children.front();
    case QW_BOTTOM: return w->children.empty() ? NULLHANDLE : w->children.back();
    case QW_NEXT: return isRoot(hwnd) ? NULLHANDLE : sibling(*w, +1);
    case QW_PREV: return isRoot(hwnd) ? NULLHANDLE : sibling(*w, -1);
    default: setError(PMERR_PARAMETER_OUT_OF_RANGE); return NULLHANDLE;
    }
}

// Searches direct children only, from the front, so of two children with the same id the one
// nearer the top is found.
HWND WinWindowFromID(HWND hwndParent, ULONG id) {
    const Window* parent = isRoot(hwndParent) ? parentRecord(hwndParent) : checkWindow(hwndParent);
    if (!parent) return NULLHANDLE;
    for (HWND child : parent->children)
        if (const Window* w = windowFromHandle(child); w && w->id == id) return child;
    return NULLHANDLE;
}

BOOL WinIsWindow(HAB hab, HWND hwnd) {
    // The second test matters while core().hab is itself NULLHANDLE: two null handles would
    // otherwise match.
    if (hab != core().hab || hab == NULLHANDLE) return FALSE;
    return windowFromHandle(hwnd) != nullptr ? TRUE : FALSE;
}

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw) {
    Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    Window* parent = parentRecord(hwndNewParent);
    // A window moved under itself or one of its descendants would cut that branch off from the
    // root and close it into a loop.
    if (!parent || parent->destroying || isDescendant(hwndNewParent, hwnd)) {
        setError(PMERR_INVALID_HWND);
        return FALSE;
    }
    // The same parent again is a success that leaves the z-order alone; the window is not brought
    // to the front.
    if (w->parent == hwndNewParent) return TRUE;
    // Must come before w->parent is overwritten, which is the only link to the old list.
    if (Window* old = parentRecord(w->parent)) unlinkChild(*old, hwnd);
    w->parent = hwndNewParent;
    linkChild(*parent, hwnd, HWND_TOP);
    if (fRedraw) invalidateRect(*w, RECTL{0, 0, w->cx, w->cy}, true);
    driver().windowChanged(*w);
    return TRUE;
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
    Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    // NULLHANDLE takes the owner away. If A is owned by B, making A the owner of B is refused,
    // because the chain from A reaches B; a window as its own owner is refused at the first step.
    if (hwndNewOwner != NULLHANDLE &&
        (!windowFromHandle(hwndNewOwner) || ownerChainReaches(hwndNewOwner, hwnd))) {
        setError(PMERR_INVALID_HWND);
        return FALSE;
    }
    w->owner = hwndNewOwner;
    return TRUE;
}
