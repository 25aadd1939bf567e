/*
 * Puts a finished temporary file in place of the target. The caller writes to the name from
 * tempPathBeside(), closes it and calls commitFile(); on false the temporary file may still be
 * there, and removing it is the caller's task.
 */
#include "atomic_file.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace barhost {

namespace {

bool syncPath(const QString& path, int flags, QString* error) {
    int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The error text is made before close(), which may change errno.
    bool ok = ::fsync(fd) == 0;
    if (!ok)
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    return ok;
}

} // namespace

QString tempPathBeside(const QString& targetPath) {
    static unsigned counter = 0;
    // The process id keeps two processes apart, the counter two calls in one: process 4321 gets
    // a.conf.tmp-4321-1, then a.conf.tmp-4321-2.
    return QStringLiteral("%1.tmp-%2-%3").arg(targetPath).arg(::getpid()).arg(++counter);
}

bool commitFile(const QString& tempPath, const QString& targetPath, QString* error) {
    // Content first: renamed before it is on disk, the target could be empty after a power cut.
    if (!syncPath(tempPath, O_RDONLY, error)) return false;
    if (std::rename(QFile::encodeName(tempPath).constData(),
                    QFile::encodeName(targetPath).constData()) != 0) {
        *error =
            QStringLiteral("%1: %2").arg(targetPath, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The rename itself lives in the folder: without this a power cut may undo it.
    QString ignored;
    // A failure here is no error: the new file is already in place.
    syncPath(QFileInfo(targetPath).absolutePath(), O_RDONLY | O_DIRECTORY, &ignored);
    return true;
}

} // namespace barhost
