/*
 * Tests a plug-in file in steps, from cheap to costly: what kind of file it is, its first ELF
 * bytes, then a real load and a look for the entry point. The first step that fails supplies the
 * message and ends the probe. A module that passes stays loaded in the PluginProbe until
 * release(), a later successful probe or the destructor drops it.
 */
#include "plugin_probe.h"

#include "clock_contract/class_record.h"
#include "pm/bsedos.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace barhost {

namespace {

QString cannotLoad(const QString& path, const QString& why) {
    return QStringLiteral("barhost: cannot load plug-in %1: %2").arg(path, why);
}

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// An ELF shared object: its magic, then e_type ET_DYN in the file's own byte order.
bool isSharedObject(const std::array<unsigned char, EI_NIDENT + 2>& head) {
    if (std::memcmp(head.data(), ELFMAG, SELFMAG) != 0) return false;
    const unsigned char* type = head.data() + EI_NIDENT;
    // The bytes are put together by hand, so the host's own byte order plays no part. ET_DYN is 3:
    // stored as 03 00 in a little-endian file and 00 03 in a big-endian one, both give 3.
    const unsigned value =
        head[EI_DATA] == ELFDATA2MSB ? (type[0] << 8) | type[1] : type[0] | (type[1] << 8);
    return value == ET_DYN;
}

// Read, not only stat'ed: a file this user may not read is told here.
QString headProblem(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errnoText(errno);
    std::array<unsigned char, EI_NIDENT + 2> head{};
    const ssize_t n = ::read(fd, head.data(), head.size());
    // Kept now, because close may overwrite errno.
    const int readError = errno;
    ::close(fd);
    if (n < 0) return errnoText(readError);
    // The length is tested first: an empty or cut-off file leaves zeros in head, which say nothing
    // about its type.
    if (static_cast<std::size_t>(n) < head.size() || !isSharedObject(head))
        return QStringLiteral("it is not a shared library");
    return QString();
}

} // namespace

QString pluginFileProblem(const QString& path) {
    // stat follows symbolic links, so a link to a regular file passes. The kind is settled before
    // headProblem opens anything.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return cannotLoad(path, errnoText(errno));
    if (S_ISDIR(st.st_mode)) return cannotLoad(path, QStringLiteral("it is a folder"));
    if (!S_ISREG(st.st_mode)) return cannotLoad(path, QStringLiteral("it is not a regular file"));
    const QString why = headProblem(path);
    return why.isEmpty() ? QString() : cannotLoad(path, why);
}

PluginProbe::~PluginProbe() {
    if (hmod_) DosFreeModule(hmod_);
}

QString PluginProbe::probe(const QString& path) {
    if (QString problem = pluginFileProblem(path); !problem.isEmpty()) return problem;
    std::array<char, 512> reason{};
    HMODULE hmod = NULLHANDLE;
    const QByteArray name = QFile::encodeName(path);
    if (APIRET rc = DosLoadModule(reason.data(), reason.size(), name.constData(), &hmod))
        return cannotLoad(path, reason[0] ? QString::fromLocal8Bit(reason.data())
                                          : QStringLiteral("error %1").arg(rc));
    PFN pfn = nullptr;
    if (APIRET rc = DosQueryProcAddr(hmod, 0, REGISTERPLUGINPROC_NAME, &pfn); rc || !pfn) {
        DosFreeModule(hmod);
        return cannotLoad(
            path, QStringLiteral("no " REGISTERPLUGINPROC_NAME " entry point (error %1)").arg(rc));
    }
    // The old hold goes only once the new module has passed, so a failed probe leaves the earlier
    // one in place.
    release();
    hmod_ = hmod;
    return QString();
}

void PluginProbe::release() {
    if (hmod_) DosFreeModule(hmod_);
    hmod_ = NULLHANDLE;
}

} // namespace barhost
