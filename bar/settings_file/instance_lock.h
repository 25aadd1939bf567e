// One bar per settings file. Two bars on one file would each save over the
// other's changes; the second is told which process holds the file instead.
//
// The lock is a POSIX record lock on a file beside the settings (name.lock):
// the kernel drops it with the process, however the process ends, so a killed
// bar never leaves a stale lock behind. The file itself stays; it holds the
// process id for a person to read, but the lock, not the file, is what counts.
#pragma once

#include <QString>

#include <sys/types.h>

namespace barhost {

class InstanceLock {
  public:
    enum class Outcome {
        Taken,  // this process holds the lock until it ends or the object goes
        Busy,   // another process holds it: holder() names it
        Failed, // no lock could be made (reason()): nothing guards the file
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome take(const QString& configPath);

    pid_t holder() const { return holder_; }
    const QString& reason() const { return reason_; }
    const QString& lockPath() const { return lockPath_; }

  private:
    void release();
    int fd_ = -1;
    pid_t holder_ = 0;
    QString reason_;
    QString lockPath_;
};

QString lockPathFor(const QString& configPath);

// The process that holds the lock of these settings (a running bar), or 0
// when none does; the lock file is neither made nor changed.
pid_t lockHolder(const QString& configPath);

} // namespace barhost
