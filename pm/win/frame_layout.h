// Where a frame puts its parts: the border, the title bar along the top
// inside it with the system-menu button at its left, the client below.
#pragma once

#include "pm/pmwin.h"

namespace pm {

inline constexpr LONG kTitleBarHeight = 22; // SV_CYTITLEBAR
inline constexpr LONG kDlgBorder = 4;       // SV_CXDLGFRAME

struct FrameLayout {
    RECTL sysMenu; // x, y, x + cx, y + cy in the frame's coordinates
    RECTL titleBar;
    RECTL client;
};

// The border width a frame of this style draws.
LONG frameBorder(ULONG style);
FrameLayout frameLayout(ULONG style, bool hasTitleBar, bool hasSysMenu, LONG cx, LONG cy);

} // namespace pm
