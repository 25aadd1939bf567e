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
    // A watch of the layer's own: called when readable, no window, no message.
    void (*call)(void* context) = nullptr;
    void* context = nullptr;
    bool waitedOn = false; // a wait has looked at it since it was made
};

const std::vector<FdWatch>& fdWatches();
// The layer's own watch: `call(context)` runs inside the wait whenever `fd` is
// readable (it must read what made it so). Replaces any watch of `fd`.
void watchFdCall(int fd, void (*call)(void*), void* context);
void unwatchFdCall(int fd);
// True once a wait of the message loop has looked at the watch of `fd`: from
// then on the loop tells of it, and its owner need not look itself.
bool fdWaitedOn(int fd);
// A watch that posts to a window is there (the layer's own do not count).
bool windowFdWatched();
void beginFdWait();
// True when it posted the fd's message to its window.
bool fdReadable(int fd);
// Polls the watched fds that have no message out, for at most timeoutMs
// (-1: no limit), posting for each readable one. True when it posted.
bool pollFdWatches(int timeoutMs);

enum class FdPoll { Failed, TimedOut, Delivered, AlsoReadable };
// The same, with `alsoFd` polled beside the watches (-1: none), each readable
// watch handed to `deliver`. When `alsoFd` is readable nothing is delivered
// (AlsoReadable). Failed: the poll failed (a signal came).
FdPoll pollFdWatches(int timeoutMs, int alsoFd, bool (*deliver)(int fd));

} // namespace pm
