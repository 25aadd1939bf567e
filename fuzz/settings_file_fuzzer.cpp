// The settings-file reader on any bytes a person (or a torn disk) may leave:
// every value read is one the bar can use, every warning is one line naming
// the file, and a faulty content is copied aside once, not again when the same
// content is read a second time.
#include "config_file.h"

#include "pm_setup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace barhost;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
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
    for (const QString& name : QDir(folder().path()).entryList(QDir::Files))
        QFile::remove(folder().filePath(name));
    return 0;
}
