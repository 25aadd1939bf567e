/*
 * Carries one request and one answer between a second program and the running bar, over a local
 * packet socket. Both ends derive the same abstract name from the lock file's path and the user
 * id, so no socket file is made or left behind. The listener's take() hands out a waiting call
 * with its text, and answer() replies and closes it; askRunningBar is the client side, which
 * connects, sends and waits.
 */
#include "open_channel.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace barhost {

namespace {

constexpr std::size_t kMostText = 256;
constexpr int kAnswerWaitS = 5;

// FNV-1a: the same name in every build, for a path of any length.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The lock file by its real path: a bar started on "./barhost.conf" and a
// request naming the same file by a link or from elsewhere meet.
std::string realPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    // A path that does not resolve is used as written, so both ends still meet if they spell it
    // alike.
    if (!real) return path;
    std::string out = real;
    std::free(real);
    return out;
}

socklen_t addressOf(const std::string& lockPath, sockaddr_un* a) {
    std::memset(a, 0, sizeof *a);
    a->sun_family = AF_UNIX;
    const std::string name = openChannelName(realPath(lockPath), ::getuid());
    std::memcpy(a->sun_path + 1, name.data(), name.size()); // sun_path[0] 0: abstract
    // An abstract name is every byte within the length, zeros too, so the length must end with the
    // name. That has at most 35 characters and fits sun_path.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

std::string systemReason() {
    return std::strerror(errno);
}

void waitAtMost(int fd, int seconds) {
    timeval t{seconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
}

// An abstract name has no file permissions, so the kernel's record of the peer's user id decides
// who is heard.
bool sameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

std::string readText(int fd) {
    char buf[kMostText];
    // A packet socket keeps message bounds, so one recv takes a whole message; bytes past 256 are
    // dropped. A timeout, an error and a closed peer all come back as empty text.
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

} // namespace

std::string openChannelName(const std::string& lockPath, unsigned uid) {
    char name[64];
    std::snprintf(name, sizeof name, "barhost-%u-%016llx", uid,
                  static_cast<unsigned long long>(fnv1a(lockPath)));
    return name;
}

OpenListener::~OpenListener() {
    if (fd_ >= 0) ::close(fd_);
}

bool OpenListener::listen(const std::string& lockPath, std::string* reason) {
    // Non-blocking, so that take() returns at once when no one waits; the accepted sockets do
    // block, within their time limits.
    fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un a{};
    const socklen_t size = addressOf(lockPath, &a);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), size) == 0 &&
        ::listen(fd_, 4) == 0)
        return true;
    *reason = systemReason();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return false;
}

std::optional<OpenListener::Call> OpenListener::take() {
    while (fd_ >= 0) {
        const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return std::nullopt; // none waits (or it went away)
        if (!sameUser(c)) {
            ::close(c);
            continue;
        }
        // The request is sent right after connecting: a client that sends
        // nothing does not hold the bar for long.
        waitAtMost(c, 1);
        return Call{c, readText(c)};
    }
    return std::nullopt;
}

void OpenListener::answer(Call& call, const std::string& line) {
    if (call.fd < 0) return;
    ::send(call.fd, line.data(), line.size(), MSG_NOSIGNAL);
    ::close(call.fd);
    // A second answer to the same call then does nothing, instead of touching a reused descriptor.
    call.fd = -1;
}

std::optional<std::string> askRunningBar(const std::string& lockPath, const std::string& request,
                                         std::string* reason) {
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *reason = systemReason();
        return std::nullopt;
    }
    sockaddr_un a{};
    const socklen_t size = addressOf(lockPath, &a);
    // Set before connecting, because on Linux the send limit also bounds a connect that waits on a
    // full queue.
    waitAtMost(fd, kAnswerWaitS);
    std::optional<std::string> answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), size) != 0 ||
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0) {
        *reason = systemReason();
    } else if (std::string line = readText(fd); !line.empty()) {
        answer = line;
    } else {
        *reason = "the bar did not answer";
    }
    ::close(fd);
    return answer;
}

} // namespace barhost
