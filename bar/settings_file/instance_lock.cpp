/*
 * Takes, drops and asks after a lock covering the whole of a file beside the settings. take()
 * opens that file, tries for the lock without waiting and, when refused, asks the kernel who holds
 * it. The open descriptor carries the lock, so fd_ keeps it only on success. lockHolder() asks the
 * same question without trying for the lock.
 */
#include "instance_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace barhost {

namespace {

// Start 0 with length 0 reaches to the end of the file however far it grows, so the lock does not
// depend on the length of the process id written.
flock wholeFile(short type) {
    flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fl;
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

void writePid(int fd) {
    QByteArray text = QByteArray::number(static_cast<qlonglong>(::getpid())) + '\n';
    // Emptied first, so that a shorter id leaves no old digits: "99" written over "12345" would be
    // followed by a line "45".
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t n = ::pwrite(fd, text.constData(), text.size(), 0);
    }
}

} // namespace

QString lockPathFor(const QString& configPath) {
    return configPath + QStringLiteral(".lock");
}

InstanceLock::~InstanceLock() {
    release();
}

void InstanceLock::release() {
    // Closing the one descriptor of the file in this process drops the lock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

InstanceLock::Outcome InstanceLock::take(const QString& configPath) {
    release();
    lockPath_ = lockPathFor(configPath);
    const QString folder = QFileInfo(lockPath_).absolutePath();
    if (!QDir().mkpath(folder)) {
        reason_ = QStringLiteral("%1: cannot create the folder").arg(folder);
        return Outcome::Failed;
    }
    const QByteArray name = QFile::encodeName(lockPath_);
    // O_NOFOLLOW: a link planted in the lock's place is not written through.
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        reason_ = QStringLiteral("%1: %2").arg(lockPath_, systemError());
        return Outcome::Failed;
    }
    // The holder may end between the refusal and the question: then try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        flock want = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_SETLK, &want) == 0) {
            fd_ = fd;
            writePid(fd_);
            return Outcome::Taken;
        }
        // POSIX allows either code for a lock held elsewhere; any other error ends the tries.
        if (errno != EACCES && errno != EAGAIN) break;
        flock probe = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) {
            holder_ = probe.l_pid;
            ::close(fd);
            return Outcome::Busy;
        }
    }
    // Read before the close below, which may change errno.
    reason_ = QStringLiteral("%1: %2").arg(lockPath_, systemError());
    ::close(fd);
    return Outcome::Failed;
}

// To be asked from a process that does not hold the lock: F_GETLK does not report the caller's own
// locks, and closing any descriptor of the file drops them.
pid_t lockHolder(const QString& configPath) {
    const QByteArray name = QFile::encodeName(lockPathFor(configPath));
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    flock probe = wholeFile(F_WRLCK);
    const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held ? probe.l_pid : 0;
}

} // namespace barhost
