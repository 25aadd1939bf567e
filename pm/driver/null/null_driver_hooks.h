// What the null driver lets a test set and read: its pointer, what it was
// asked to flush, and its pop-up menus. For the tests alone (the target
// pm_null_hooks); the functions are built into the window core.
#pragma once

#include "pm/os2def.h"

#include <vector>

namespace pmx {

// The null driver's pointer (desktop coordinates) and what it was asked to
// flush. Its screen is 1024 x 768, its system font 7 x 14 pixels.
void setNullPointerPos(POINTL pos);
struct NullFlush {
    HWND hwnd;
    RECTL rect;
};
std::vector<NullFlush> nullDriverFlushes();
void clearNullDriverFlushes();
// The null driver's pop-up menus close as soon as they open: each takes the
// next scripted choice (an item id; -1 dismisses the menu), or is dismissed
// when none is left. The core still refuses an item the menu does not offer.
void scriptNullMenuChoice(LONG itemId);
// Every pop-up the null driver was asked to show: the menu window and where
// (desktop coordinates; `below`: `at` is the upper-left corner, else the
// lower-left), and the window it pops up from.
struct NullPopup {
    HWND menu;
    POINTL at;
    bool below;
    HWND from;
};
std::vector<NullPopup> nullDriverPopups();
// Forgets the pop-ups shown and the choices not yet taken.
void clearNullDriverPopups();

} // namespace pmx
