// A window told when a file descriptor can be read: this layer's own
// extension, for the host, never the plug-in.
#pragma once

#include "os2def.h"

namespace pmx {

// Posts msg to hwnd (mp1: the fd, mp2: 0) when fd becomes readable, from the main
// loop and from every modal loop. At most one such message is out at a time:
// the next comes only after the loop has waited again, so the window must
// consume what made the fd readable (or it is told again). Watching an fd again
// replaces its window and message. FALSE for a negative fd or an invalid window.
BOOL watchFd(int fd, HWND hwnd, ULONG msg);
BOOL unwatchFd(int fd);

} // namespace pmx
