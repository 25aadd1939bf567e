// Notice of changes to a few files, from the kernel (inotify): one read that
// finds nothing tells that none of them changed, where looking at each file
// would cost a stat apiece. Where the kernel cannot watch them, every look
// says "maybe changed", and the caller checks the files itself.
#pragma once

#include <string>
#include <vector>

namespace pm {

class FileNotice {
  public:
    FileNotice();
    ~FileNotice();
    FileNotice(const FileNotice&) = delete;
    FileNotice& operator=(const FileNotice&) = delete;

    // Watches `file` (through its links) and the folder that holds it (so that
    // a link made anew, or a file created where none was, is noticed too),
    // instead of whatever was watched before.
    void watch(const std::string& file);

    // True when something watched may have changed since the last call (or
    // since watch()); false only when the kernel said that nothing did.
    bool changed();

    // The kernel's descriptor, readable while a change waits to be told (-1
    // without one); and whether silence on it means that nothing changed.
    int fd() const { return fd_; }
    bool armed() const { return fd_ >= 0 && armed_; }

  private:
    void dropWatches();

    int fd_ = -1;
    std::vector<int> watches_;
    bool armed_ = false; // the folder is watched: silence means no change
};

} // namespace pm
