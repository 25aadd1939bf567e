#include "counts_report.h"
#include "pm/pmx_handle_counts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace barhost {

std::string countsLine(std::uint64_t answer, const pmx::HandleCounts& c) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "counts %llu windows %zu ps %zu memory %zu modules %zu timers %zu queued %zu\n",
                  static_cast<unsigned long long>(answer), c.windows, c.presentationSpaces,
                  c.memoryObjects, c.modules, c.timers, c.queuedMessages);
    return line;
}

CountsReport::~CountsReport() {
    if (fd_ >= 0) ::close(fd_);
}

bool CountsReport::open(const char* path, std::string* reason) {
    // Close-on-exec: nothing the bar starts inherits the user's file.
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return false;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return true;
}

bool CountsReport::write(const pmx::HandleCounts& counts) {
    if (fd_ < 0) return false;
    const std::string line = countsLine(++answers_, counts);
    // One write of the whole line: an appending reader sees all of it or none.
    return ::write(fd_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

} // namespace barhost
