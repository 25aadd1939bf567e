/*
 * Splits a frame's size into border, title row and client, clamping so that no part's right edge
 * falls left of its left edge.
 */
#include "win/frame_layout.h"

#include <algorithm>

namespace pm {

LONG frameBorder(ULONG style) {
    if (style & FS_DLGBORDER) return kDlgBorder;
    if (style & (FS_BORDER | FS_SIZEBORDER)) return 1;
    return 0;
}

FrameLayout frameLayout(ULONG style, bool hasTitleBar, bool hasSysMenu, LONG cx, LONG cy) {
    // A 200 x 100 FS_DLGBORDER frame with both parts gets b 4, barBottom 74 and a title bar from x
    // 26 to 196.
    const LONG b = frameBorder(style);
    const LONG top = cy - b;
    const LONG barHeight = (hasTitleBar || hasSysMenu) ? kTitleBarHeight : 0;
    const LONG barBottom = top - barHeight;
    FrameLayout l{};
    const LONG menuRight = hasSysMenu ? b + kTitleBarHeight : b;
    l.sysMenu = RECTL{b, barBottom, menuRight, top};
    l.titleBar = RECTL{menuRight, barBottom, std::max(menuRight, cx - b), top};
    l.client = RECTL{b, b, std::max(b, cx - b), std::max(b, barBottom)};
    return l;
}

} // namespace pm
