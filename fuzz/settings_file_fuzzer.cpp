// The settings-file reader on any bytes a person (or a torn disk) may leave:
// every value read is one the bar can use, every warning is one line naming
// the file, and a faulty content is copied aside once, not again when the same
// content is read a second time. What was read is written with the bar's own
// writer and read again: the same settings, no warning, and writing them once
// more gives the same bytes.
#include "config_file.h"

#include "pm_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace barhost;

// In memory where the system has it: the writer flushes every file it saves to
// disk, which would otherwise take most of each run.
QTemporaryDir& folder() {
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/fuzz_settings_file-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/fuzz_settings_file-XXXXXX"));
    return dir;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void checkValues(const BarConfig& c) {
    fuzz::check(c.clocks.size() >= kMinClocks && c.clocks.size() <= kMaxClocks, "clock count");
    for (const ClockConfig& clock : c.clocks) {
        fuzz::check(clock.width >= 1 && clock.width <= kMaxClockSide, "clock width");
        fuzz::check(clock.height >= 1 && clock.height <= kMaxClockSide, "clock height");
    }
    fuzz::check(!c.hasPosition || (c.x >= -kMaxClockSide * 8 && c.x <= kMaxClockSide * 8 &&
                                   c.y >= -kMaxClockSide * 8 && c.y <= kMaxClockSide * 8),
                "bar position");
}

void checkWarnings(const LoadedConfig& l, const QString& path) {
    for (const QString& w : l.warnings) {
        fuzz::check(w.startsWith("barhost: " + path + ": "), "a warning that names no file");
        fuzz::check(!w.contains(QLatin1Char('\n')) && !w.contains(QLatin1Char('\r')),
                    "a warning of more than one line");
    }
}

void checkRoundTrip(const BarConfig& read) {
    const QString path = folder().filePath("written.conf");
    QString error;
    fuzz::check(saveConfig(path, read, &error), "the settings read cannot be written");
    const QByteArray written = contentOf(path);
    LoadedConfig again = loadConfig(path);
    if (!again.warnings.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(again.warnings.constFirst()));
    fuzz::check(again.warnings.isEmpty(), "the writer's own file read with a warning");
    fuzz::check(again.config == read, "the settings changed through the writer");
    fuzz::check(saveConfig(path, again.config, &error), "the settings cannot be written again");
    fuzz::check(contentOf(path) == written, "the same settings written twice differ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = folder().filePath("barhost.conf");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        fuzz::check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
        f.write(bytes);
    }
    LoadedConfig first = loadConfig(path);
    checkValues(first.config);
    checkWarnings(first, path);
    if (first.warnings.isEmpty()) {
        fuzz::check(first.keptAs.isEmpty(), "a copy of a file without fault");
    } else {
        fuzz::check(first.keptAs == path + ".bad", "the first copy is not name.bad");
        fuzz::check(contentOf(first.keptAs) == bytes, "the copy differs from the file");
        LoadedConfig second = loadConfig(path);
        fuzz::check(second.keptAs == first.keptAs, "the same content copied again");
        fuzz::check(second.config == first.config &&
                        second.warnings.size() == first.warnings.size(),
                    "the same file read two ways");
    }
    fuzz::check(contentOf(path) == bytes, "reading changed the file");
    checkRoundTrip(first.config);
    for (const QString& name : QDir(folder().path()).entryList(QDir::Files))
        QFile::remove(folder().filePath(name));
    return 0;
}
