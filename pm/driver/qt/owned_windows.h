// An owned top-level window stays in front of its owner, as PM keeps it. On
// X11 that is WM_TRANSIENT_FOR, which a window manager honours even when the
// owner is kept above other windows (a bar always on top and its dialogs).
#pragma once

#include "pm/os2def.h"

class QWidget;

namespace pm {
struct Window;
}

namespace pm::qt {

bool isTopLevel(const Window& w);

// Before `w`'s widget is first shown: links its native window to its owner's.
void keepInFrontOfOwner(const Window& w, QWidget* widget);

// `owner`'s native window was made anew (a change of its window flags does
// that, under the same QWindow): the owned windows on screen are linked to the
// new one and raised.
void relinkOwnedWindows(const Window& owner);

} // namespace pm::qt
