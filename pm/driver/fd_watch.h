// The file descriptors watched with pmx::watchFd, shared by both drivers. A
// driver calls beginFdWait() when a wait starts (the messages it posted before
// have been dispatched by then) and fdReadable() when a watched fd is readable.
#pragma once

#include "pm/os2def.h"

#include <vector>

namespace pm {

struct FdWatch {
    int fd = -1;
    HWND hwnd = NULLHANDLE;
    ULONG msg = 0;
    bool posted = false; // a message is out; none more until the next wait
};

const std::vector<FdWatch>& fdWatches();
void beginFdWait();
void fdReadable(int fd);
// Polls the watched fds that have no message out, for at most timeoutMs
// (-1: no limit), posting for each readable one. True when it posted.
bool pollFdWatches(int timeoutMs);

} // namespace pm
