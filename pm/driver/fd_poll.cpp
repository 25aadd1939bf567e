#include "driver/fd_poll.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

namespace pm {

namespace {

// A closed or broken fd also counts as readable: its owner must hear of it.
constexpr short kReadable = POLLIN | POLLHUP | POLLERR | POLLNVAL;
constexpr int kMostAtOnce = 16;

bool sameSet(std::span<const int> a, const std::vector<int>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace

FdPollSet::~FdPollSet() {
    if (epoll_ >= 0) ::close(epoll_);
}

// The kernel's set made the same as `fds`: anew whenever a watch changed (an
// fd's number may stand for another file by now) or the fds differ. False
// where epoll cannot serve them all.
bool FdPollSet::bringUpToDate(std::span<const int> fds) {
    if (handedOver_ == changes_ && sameSet(fds, registered_)) return !pollInstead_;
    handedOver_ = changes_;
    pollInstead_ = false;
    if (epoll_ < 0) epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) return !(pollInstead_ = true);
    for (int fd : registered_)
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr); // gone already if it was closed
    registered_.assign(fds.begin(), fds.end());
    for (int fd : fds) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.fd = fd;
        // EBADF (closed) and EPERM (a regular file): poll() tells of those.
        if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e) != 0 && errno != EEXIST) pollInstead_ = true;
    }
    return !pollInstead_;
}

int FdPollSet::wait(std::span<const int> fds, int timeoutMs, std::vector<int>& ready) {
    ready.clear();
    if (!bringUpToDate(fds)) [[unlikely]]
        return pollAll(fds, timeoutMs, ready);
    epoll_event events[kMostAtOnce];
    const int n = ::epoll_wait(epoll_, events, kMostAtOnce, timeoutMs);
    if (n < 0) return -1;
    for (int i = 0; i < n; ++i)
        ready.push_back(events[i].data.fd);
    return n;
}

int FdPollSet::pollAll(std::span<const int> fds, int timeoutMs, std::vector<int>& ready) {
    std::vector<pollfd> p;
    for (int fd : fds)
        p.push_back(pollfd{fd, POLLIN, 0});
    const int n = ::poll(p.data(), p.size(), timeoutMs);
    if (n < 0) return -1;
    for (const pollfd& q : p)
        if (q.revents & kReadable) ready.push_back(q.fd);
    return int(ready.size());
}

} // namespace pm
