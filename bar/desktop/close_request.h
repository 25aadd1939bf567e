// The window manager's close (Alt+F4, a title bar's button, a task list's
// "Close": WM_DELETE_WINDOW) means what "Exit BarHost" means. Qt would only
// hide the window and leave the program running with nothing on screen.
#pragma once

#include "pm/os2def.h"

namespace barhost {

// From now on a close of the window's top-level widget is refused and the
// window gets WM_CLOSE posted instead.
void closeMeansWmClose(HWND window);

} // namespace barhost
