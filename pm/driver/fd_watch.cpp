#include "driver/fd_watch.h"

#include "driver/fd_poll.h"

#include "pm/pmwin.h"
#include "pm/pmx_fd_watch.h"
#include "win/window.h"

#include <algorithm>
#include <cerrno>

namespace pm {

namespace {

// Never destroyed: an owner that is itself static may let go of its watch at exit.
std::vector<FdWatch>& watches() {
    static auto* w = new std::vector<FdWatch>;
    return *w;
}

// One for the program: every thread's wait looks at the same watches.
FdPollSet& poller() {
    static auto* p = new FdPollSet;
    return *p;
}

// The pointer leads into the vector, so it holds only until a watch is added or removed.
FdWatch* find(int fd) {
    for (auto& w : watches())
        if (w.fd == fd) return &w;
    return nullptr;
}

} // namespace

const std::vector<FdWatch>& fdWatches() {
    return watches();
}

void beginFdWait() {
    for (auto& w : watches()) {
        w.posted = false;
        w.waitedOn = true;
    }
}

void watchFdCall(int fd, void (*call)(void*), void* context) {
    if (fd < 0 || !call) return;
    unwatchFdCall(fd);
    watches().push_back(FdWatch{fd, NULLHANDLE, 0, false, call, context, false});
    poller().changed();
}

void unwatchFdCall(int fd) {
    pmx::unwatchFd(fd);
}

bool windowFdWatched() {
    for (const auto& w : watches())
        if (!w.call) return true;
    return false;
}

bool fdWaitedOn(int fd) {
    const FdWatch* w = find(fd);
    return w && w->waitedOn;
}

bool fdReadable(int fd) {
    FdWatch* w = find(fd);
    if (w && w->call) {
        w->call(w->context);
        return false;
    }
    if (!w || w->posted) return false;
    if (!windowFromHandle(w->hwnd)) { // the window is gone: so is its watch
        pmx::unwatchFd(fd);
        return false;
    }
    w->posted = true;
    WinPostMsg(w->hwnd, w->msg, MPFROMLONG(fd), MPVOID);
    return true;
}

bool pollFdWatches(int timeoutMs) {
    return pollFdWatches(timeoutMs, -1, &fdReadable) == FdPoll::Delivered;
}

FdPoll pollFdWatches(int timeoutMs, int alsoFd, bool (*deliver)(int fd)) {
    // Kept between waits, so that a tick's wait allocates nothing (a delivery
    // posts or reads; it never waits again). The layer is loaded with the
    // program, never later, so its thread's copies are found without a call.
    [[gnu::tls_model("initial-exec")]] static thread_local std::vector<int> fds, ready;
    fds.clear();
    if (alsoFd >= 0) fds.push_back(alsoFd);
    // Every watch, a message out or not: the kernel keeps the same set from
    // one wait to the next. One that is readable again before its message
    // was handled is not posted twice.
    for (const auto& w : watches())
        fds.push_back(w.fd);
    if (fds.empty()) return FdPoll::TimedOut;
    const int n = poller().wait(fds, timeoutMs, ready);
    if (n < 0) return FdPoll::Failed;
    if (n == 0) return FdPoll::TimedOut;
    if (alsoFd >= 0 && std::find(ready.begin(), ready.end(), alsoFd) != ready.end())
        return FdPoll::AlsoReadable;
    for (int fd : ready)
        if (const FdWatch* w = find(fd); w && !w->posted) deliver(fd);
    return FdPoll::Delivered;
}

} // namespace pm

namespace pmx {

BOOL watchFd(int fd, HWND hwnd, ULONG msg) {
    if (fd < 0 || !pm::windowFromHandle(hwnd)) return FALSE;
    pm::poller().changed(); // the number may stand for another file than before
    if (pm::FdWatch* w = pm::find(fd)) {
        w->hwnd = hwnd;
        w->msg = msg;
        return TRUE;
    }
    pm::watches().push_back(pm::FdWatch{fd, hwnd, msg, false, nullptr, nullptr, false});
    return TRUE;
}

BOOL unwatchFd(int fd) {
    auto& w = pm::watches();
    auto it = std::find_if(w.begin(), w.end(), [fd](const pm::FdWatch& x) { return x.fd == fd; });
    if (it == w.end()) return FALSE;
    w.erase(it);
    pm::poller().changed();
    return TRUE;
}

} // namespace pmx
