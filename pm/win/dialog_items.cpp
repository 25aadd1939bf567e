/*
 * Answers questions about a dialog's controls by reading the window records afresh on each call,
 * keeping no state between calls. Searches among the items start from the list dialogItems builds,
 * while itemHolding climbs from a window towards the dialog. Tab and group movement share one ring
 * walk, which takes a starting index and a test. A handle without a window reads as class 0 and
 * style 0, so it counts as neither shown nor focusable.
 */
#include "win/dialog_items.h"

#include "pm/pmwin.h"
#include "win/mnemonic.h"
#include "win/window.h"

#include <algorithm>

namespace pm {

namespace {

bool isFramePart(ULONG id) {
    return id == FID_TITLEBAR || id == FID_SYSMENU || id == FID_CLIENT;
}

ULONG classOf(HWND hwnd) {
    const Window* w = windowFromHandle(hwnd);
    return w && w->cls ? w->cls->predefined : 0;
}

ULONG styleOf(HWND hwnd) {
    const Window* w = windowFromHandle(hwnd);
    return w ? w->style : 0;
}

bool shownAndEnabled(HWND hwnd) {
    const ULONG style = styleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

std::ptrdiff_t indexOf(const std::vector<HWND>& items, HWND hwnd) {
    auto it = std::find(items.begin(), items.end(), hwnd);
    return it == items.end() ? -1 : it - items.begin();
}

// Walks from `start` (exclusive) around the ring and returns the first match.
template <typename Pred>
HWND around(const std::vector<HWND>& ring, std::ptrdiff_t start, bool backward, Pred pred) {
    const auto n = static_cast<std::ptrdiff_t>(ring.size());
    if (n == 0) return NULLHANDLE;
    // Without a starting item the first step must land on an end: from n - 1 forward to index 0,
    // or from 0 backward to n - 1.
    if (start < 0) start = backward ? 0 : n - 1;
    // Running to n tests the starting item last, so a lone match returns itself.
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        // The remainder can be negative, hence the added n: with n = 4, one step back from 0 gives
        // -1, then 3.
        const std::ptrdiff_t i = ((start + (backward ? -step : step)) % n + n) % n;
        if (pred(ring[static_cast<std::size_t>(i)])) return ring[static_cast<std::size_t>(i)];
    }
    return NULLHANDLE;
}

} // namespace

std::vector<HWND> dialogItems(HWND dlg) {
    std::vector<HWND> items;
    const Window* w = windowFromHandle(dlg);
    if (!w) return items;
    for (HWND child : w->children)
        if (const Window* c = windowFromHandle(child); c && !isFramePart(c->id))
            items.push_back(child);
    return items;
}

HWND itemHolding(HWND dlg, HWND hwnd) {
    for (const Window* w = windowFromHandle(hwnd); w; w = windowFromHandle(w->parent))
        if (w->parent == dlg) return isFramePart(w->id) ? NULLHANDLE : w->hwnd;
    return NULLHANDLE;
}

bool isButton(HWND item) {
    return classOf(item) == WC_BUTTON_ID;
}

bool isPushButton(HWND item) {
    // The primary styles are one number, not separate flags, so the other style bits are masked
    // off before comparing.
    return classOf(item) == WC_BUTTON_ID && (styleOf(item) & BS_PRIMARYSTYLES) == BS_PUSHBUTTON;
}

bool isStatic(HWND item) {
    return classOf(item) == WC_STATIC_ID;
}

bool isRadioButton(HWND item) {
    const ULONG kind = styleOf(item) & BS_PRIMARYSTYLES;
    return classOf(item) == WC_BUTTON_ID && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}

bool canTakeFocus(HWND item) {
    return shownAndEnabled(item) && !isStatic(item);
}

HWND nextTabItem(HWND dlg, HWND from, bool backward) {
    const auto items = dialogItems(dlg);
    return around(items, indexOf(items, from), backward,
                  [](HWND h) { return canTakeFocus(h) && (styleOf(h) & WS_TABSTOP); });
}

HWND nextGroupItem(HWND dlg, HWND from, bool backward) {
    const auto items = dialogItems(dlg);
    const std::ptrdiff_t at = indexOf(items, from);
    // Unlike the tab walk, an unknown starting item has no group to search.
    if (at < 0) return NULLHANDLE;
    // A group runs from a WS_GROUP item to the item before the next one.
    std::ptrdiff_t first = at;
    while (first > 0 && !(styleOf(items[static_cast<std::size_t>(first)]) & WS_GROUP))
        --first;
    std::ptrdiff_t end = at + 1;
    while (end < static_cast<std::ptrdiff_t>(items.size()) &&
           !(styleOf(items[static_cast<std::size_t>(end)]) & WS_GROUP))
        ++end;
    // With WS_GROUP on items 1 and 4 and `from` at 2, first is 1 and end is 4, so the ring is
    // items 1 to 3 and the start becomes index 1.
    const std::vector<HWND> group(items.begin() + first, items.begin() + end);
    return around(group, at - first, backward, canTakeFocus);
}

HWND defaultPushButton(HWND dlg) {
    for (HWND h : dialogItems(dlg))
        if (isPushButton(h) && (styleOf(h) & BS_DEFAULT) && shownAndEnabled(h)) return h;
    return NULLHANDLE;
}

HWND mnemonicItem(HWND dlg, char ch) {
    if (ch == 0) return NULLHANDLE;
    for (HWND h : dialogItems(dlg)) {
        const Window* w = windowFromHandle(h);
        // Statics may match here, though they cannot take the focus, so that a label's letter can
        // lead to its control.
        if (w && shownAndEnabled(h) && mnemonicOf(w->text) == ch) return h;
    }
    return NULLHANDLE;
}

HWND itemAfter(HWND dlg, HWND item) {
    const auto items = dialogItems(dlg);
    // An item not in the list has index -1, so the search then begins at the first item; it does
    // not wrap.
    for (auto i = static_cast<std::size_t>(indexOf(items, item) + 1); i < items.size(); ++i)
        if (canTakeFocus(items[i])) return items[i];
    return NULLHANDLE;
}

} // namespace pm
