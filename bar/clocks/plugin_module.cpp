/*
 * Finds the clock plug-in on disk, loads it and asks its registration entry point for the window
 * class. The answer is checked before it reaches the caller: on every failure path the PluginClass
 * stays unchanged, and a module that did load is freed again. On success the caller gets the class
 * name, the block size and the module handle.
 */
#include "plugin_module.h"

#include "clock_contract/class_record.h"
#include "clock_contract/clock_block.h"
#include "pm/bsedos.h"

#include <QFileInfo>

#include <array>
#include <cstring>
#include <unistd.h>

namespace barhost {

namespace {

QString programDir() {
    std::array<char, 4096> buf{};
    // readlink writes no terminating zero, so the string is built from the returned length.
    // Without a readable link the current folder stands in for the program's.
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return QStringLiteral(".");
    return QFileInfo(QString::fromLocal8Bit(buf.data(), static_cast<int>(n))).absolutePath();
}

// The plug-in fills the first record; room for a few guards against one that
// writes more than it says.
constexpr USHORT kRecords = 4;

// Checks everything before writing to out, so a refused record leaves no half-filled class behind.
// Only the first record is looked at, even when the count is 2 to 4.
bool describe(const PluginClassInfo& info, USHORT count, PluginClass* out, QString* why) {
    if (count < 1 || count > kRecords) {
        *why = QStringLiteral("REGISTERPLUGINPROC returned %1 classes").arg(count);
        return false;
    }
    // The search is bounded by the array: a name without a terminator gives null here instead of
    // being read past its end.
    const char* end =
        static_cast<const char*>(std::memchr(info.className, 0, sizeof info.className));
    if (!end || end == info.className) {
        *why = QStringLiteral("REGISTERPLUGINPROC gave no class name");
        return false;
    }
    if (info.blockSize < CLOCKDATA_SIZE) {
        // The window reads and writes the whole block: a shorter one would be overrun.
        *why = QStringLiteral("REGISTERPLUGINPROC asks for %1-byte blocks, fewer than %2")
                   .arg(info.blockSize)
                   .arg(CLOCKDATA_SIZE);
        return false;
    }
    out->className.assign(info.className, end);
    out->blockSize = info.blockSize;
    return true;
}

} // namespace

#ifndef BARHOST_LIBDIR
#define BARHOST_LIBDIR "lib/barhost"
#endif

// Installed, the plug-in is in the program's own library folder; in the build
// tree, in lib/ beside bin/.
QString defaultPluginPath() {
    const QString installed =
        QFileInfo(programDir() + QStringLiteral("/../" BARHOST_LIBDIR "/libsegclock.so"))
            .absoluteFilePath();
    const QString built =
        QFileInfo(programDir() + QStringLiteral("/../lib/libsegclock.so")).absoluteFilePath();
    // The build tree's copy is taken only when it exists and the installed one does not. With
    // neither there, the installed path is returned, so the later load error names that one.
    return QFileInfo::exists(installed) || !QFileInfo::exists(built) ? installed : built;
}

bool loadPlugin(const QString& path, HAB hab, PluginClass* out, QString* error) {
    QByteArray name = QFile::encodeName(path);
    std::array<char, 512> reason{};
    HMODULE hmod = NULLHANDLE;
    APIRET rc = DosLoadModule(reason.data(), reason.size(), name.constData(), &hmod);
    if (rc != NO_ERROR) {
        *error = QStringLiteral("barhost: cannot load plug-in %1: %2")
                     .arg(path, reason[0] ? QString::fromLocal8Bit(reason.data())
                                          : QStringLiteral("error %1").arg(rc));
        return false;
    }
    PFN pfn = nullptr;
    rc = DosQueryProcAddr(hmod, 0, REGISTERPLUGINPROC_NAME, &pfn);
    if (rc != NO_ERROR || !pfn) {
        *error = QStringLiteral("barhost: cannot load plug-in %1: no " REGISTERPLUGINPROC_NAME
                                " entry point (error %2)")
                     .arg(path)
                     .arg(rc);
        DosFreeModule(hmod);
        return false;
    }
    // Zeroed, so a plug-in that leaves the record alone shows up as an empty name.
    std::array<PluginClassInfo, kRecords> records{};
    USHORT count = 0;
    reinterpret_cast<PFNREGISTERPLUGIN>(pfn)(hmod, hab, records.data(), &count);
    QString why;
    if (!describe(records[0], count, out, &why)) {
        *error = QStringLiteral("barhost: cannot load plug-in %1: %2").arg(path, why);
        DosFreeModule(hmod);
        return false;
    }
    out->hmod = hmod;
    return true;
}

} // namespace barhost
