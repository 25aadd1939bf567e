/*
 * Writes a byte array to a file through plain system calls, looping until the last byte is taken
 * and turning the first error into text. The old content goes at the open, so a failure later
 * leaves a partial file.
 */
#include "whole_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace barhost {

namespace {

bool failed(QString* reason) {
    *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* reason) {
    int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failed(reason);
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the reason.
            if (n == 0) errno = EIO;
            // The close may overwrite errno, and failed() reads it afterwards.
            int saved = errno;
            ::close(fd);
            errno = saved;
            return failed(reason);
        }
        p += n;
        left -= n;
    }
    // A network file system may report a failed write only here.
    if (::close(fd) != 0) return failed(reason);
    return true;
}

} // namespace barhost
