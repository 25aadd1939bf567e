#include "dos/file_notice.h"

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace pm {

namespace {

// A link's folder: a link replaced (`ln -sf`, a rename over it), removed or made.
constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                   IN_CLOSE_WRITE | IN_DONT_FOLLOW | IN_ONLYDIR;
// The file itself: written, replaced under its name, or gone.
constexpr uint32_t kFileEvents =
    IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;

std::string folderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

} // namespace

FileNotice::FileNotice() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FileNotice::~FileNotice() {
    if (fd_ >= 0) ::close(fd_);
}

void FileNotice::dropWatches() {
    for (int wd : watches_)
        ::inotify_rm_watch(fd_, wd);
    watches_.clear();
    armed_ = false;
}

void FileNotice::watch(const std::string& file) {
    if (fd_ < 0) return;
    dropWatches();
    if (file.empty()) return;
    const int folder = ::inotify_add_watch(fd_, folderOf(file).c_str(), kFolderEvents);
    if (folder < 0) return;
    watches_.push_back(folder);
    armed_ = true;
    // A file not there yet is noticed by its folder when it comes.
    if (const int self = ::inotify_add_watch(fd_, file.c_str(), kFileEvents); self >= 0)
        watches_.push_back(self);
    changed(); // what the old watches saw is old news: the caller looks now
}

bool FileNotice::changed() {
    if (fd_ < 0 || !armed_) return true;
    alignas(inotify_event) char buf[4096];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break; // EAGAIN: nothing more queued
    }
    return any;
}

} // namespace pm
