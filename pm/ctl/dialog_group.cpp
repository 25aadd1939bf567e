#include "ctl/dialog_group.h"

#include <algorithm>

namespace pm {

namespace {
// A window tree cannot hold more siblings than there are handles; a longer walk
// means a cycle, which must not hang the caller.
constexpr std::size_t kMaxSiblings = 0x10000;
} // namespace

std::vector<HWND> siblingsInOrder(HWND hwnd) {
    std::vector<HWND> order;
    HWND parent = WinQueryWindow(hwnd, QW_PARENT);
    if (!parent) return order;
    for (HWND h = WinQueryWindow(parent, QW_TOP); h && order.size() < kMaxSiblings;
         h = WinQueryWindow(h, QW_NEXT))
        order.push_back(h);
    return order;
}

std::vector<HWND> dialogGroupOf(HWND hwnd) {
    std::vector<HWND> order = siblingsInOrder(hwnd);
    auto self = std::find(order.begin(), order.end(), hwnd);
    if (self == order.end()) return {};
    auto isGroupStart = [](HWND h) { return (WinQueryWindowULong(h, QWL_STYLE) & WS_GROUP) != 0; };
    auto first = self;
    while (first != order.begin() && !isGroupStart(*first))
        --first;
    auto last = std::find_if(self + 1, order.end(), isGroupStart);
    return std::vector<HWND>(first, last);
}

} // namespace pm
