#include "config_file.h"

#include "atomic_file.h"
#include "ini_text.h"
#include "number_words.h"
#include "one_line.h"
#include "time_zone_name.h"
#include "zone_search.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <array>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace barhost {

namespace {

struct WordKey {
    const char* key;
    LONG ClockSettings::*field; // nullptr: appearance
};

constexpr std::array<WordKey, 7> kWordKeys{{
    {"displayType", &ClockSettings::displayType},
    {"backColor", &ClockSettings::backColor},
    {"foreColor", &ClockSettings::foreColor},
    {"scalePercent", &ClockSettings::scalePercent},
    {"hAlign", &ClockSettings::hAlign},
    {"vAlign", &ClockSettings::vAlign},
    {"appearance", nullptr},
}};

ULONG wordOf(const ClockSettings& s, const WordKey& k) {
    return k.field ? static_cast<ULONG>(s.*(k.field)) : s.appearance;
}

void setWord(ClockSettings& s, const WordKey& k, ULONG v) {
    if (k.field)
        s.*(k.field) = static_cast<LONG>(v);
    else
        s.appearance = v;
}

// Reads one file's keys, collecting a warning for each faulty one.
class Reader {
  public:
    Reader(const IniText& text, const QString& path, QStringList& warnings)
        : s_(text), path_(path), warnings_(warnings) {}

    void warn(const QString& key, const QString& what) {
        warnings_ << QStringLiteral("barhost: %1: key '%2': %3").arg(path_, key, what);
    }

    // A key left out takes its default quietly: a file written by hand need
    // only hold what its writer wants to change.

    // nullopt when absent; a warning and nullopt when not an integer in range.
    std::optional<qint64> integer(const QString& key, qint64 lo, qint64 hi) {
        if (!s_.contains(key)) return std::nullopt;
        QString text = s_.value(key);
        bool ok = false;
        qint64 v = text.toLongLong(&ok, 10);
        if (!ok || v < lo || v > hi) {
            warn(key, QStringLiteral("bad value '%1' (want %2..%3), using the default")
                          .arg(shownValue(text))
                          .arg(lo)
                          .arg(hi));
            return std::nullopt;
        }
        return v;
    }

    std::optional<ULONG> word(const QString& key) {
        if (!s_.contains(key)) return std::nullopt;
        QString text = s_.value(key);
        auto v = parseWord32(text);
        if (!v)
            warn(key, QStringLiteral("bad value '%1' (want a 32-bit integer), using the default")
                          .arg(shownValue(text)));
        return v;
    }

    // The ways a person writes yes and no, in any case.
    std::optional<bool> boolean(const QString& key) {
        if (!s_.contains(key)) return std::nullopt;
        QString text = s_.value(key);
        for (const char* yes : {"true", "1", "yes", "on"})
            if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return true;
        for (const char* no : {"false", "0", "no", "off"})
            if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return false;
        warn(key, QStringLiteral("bad value '%1' (want true or false), using the default")
                      .arg(shownValue(text)));
        return std::nullopt;
    }

    // Empty (the system's zone) when absent, empty, or no zone of the zone data.
    QString timeZone(const QString& key) {
        QString text = s_.value(key);
        if (text.isEmpty()) return QString();
        if (auto zone = knownTimeZone(text)) return *zone;
        warn(key, QStringLiteral("unknown time zone '%1' (want a name of the system's zone data "
                                 "such as Europe/Berlin), using the system's zone%2")
                      .arg(shownValue(text), nearestZonesNote(text)));
        return QString();
    }

    // One line of at most kMaxLabelLength characters; a longer one is cut, with a word.
    QString label(const QString& key) {
        QString text = s_.value(key).simplified();
        if (text.size() <= kMaxLabelLength) return text;
        warn(key, QStringLiteral("label longer than %1 characters, cut").arg(kMaxLabelLength));
        return text.left(kMaxLabelLength);
    }

    const IniText& settings() const { return s_; }

  private:
    const IniText& s_;
    QString path_;
    QStringList& warnings_;
};

// Whether a monitor of that name is there is known only once the bar runs:
// any name is kept as written.
void readMonitorKeys(Reader& r, BarConfig& c) {
    c.monitor = r.settings().value("bar/monitor").trimmed();
    if (r.settings().contains("bar/align")) {
        QString name = r.settings().value("bar/align");
        if (!barAlignFromName(name, &c.align))
            r.warn("bar/align", QStringLiteral("bad value '%1' (want start, center or end), "
                                               "using the default")
                                    .arg(shownValue(name)));
    }
    c.span = r.boolean("bar/span").value_or(false);
}

void readBar(Reader& r, BarConfig& c) {
    int count = static_cast<int>(r.integer("bar/clocks", kMinClocks, kMaxClocks).value_or(1));
    c.clocks.assign(count, ClockConfig{});
    if (r.settings().contains("bar/edge")) {
        QString name = r.settings().value("bar/edge");
        if (!dockEdgeFromName(name, &c.edge))
            r.warn("bar/edge", QStringLiteral("bad value '%1' (want floating, top, bottom, left "
                                              "or right), using the default")
                                   .arg(shownValue(name)));
    }
    c.alwaysOnTop = r.boolean("bar/alwaysOnTop").value_or(false);
    readMonitorKeys(r, c);
    // A place needs both: with one of them the window system places the bar.
    auto x = r.integer("bar/x", -kMaxClockSide * 8, kMaxClockSide * 8);
    auto y = r.integer("bar/y", -kMaxClockSide * 8, kMaxClockSide * 8);
    if (x && y) {
        c.hasPosition = true;
        c.x = static_cast<LONG>(*x);
        c.y = static_cast<LONG>(*y);
    }
}

void readClock(Reader& r, int index, ClockConfig& clock) {
    QString group = QStringLiteral("clock%1/").arg(index + 1);
    clock.width = static_cast<LONG>(
        r.integer(group + "width", 1, kMaxClockSide).value_or(kDefaultClockWidth));
    clock.height = static_cast<LONG>(
        r.integer(group + "height", 1, kMaxClockSide).value_or(kDefaultClockHeight));
    ClockSettings words = kPluginDefaults;
    bool typeKnown = false;
    for (const auto& k : kWordKeys) {
        if (auto v = r.word(group + k.key)) {
            setWord(words, k, *v);
            typeKnown |= k.field == &ClockSettings::displayType;
        }
    }
    // Type 0 (or none readable) asks the plug-in for its defaults, which replace every word.
    clock.settings =
        (typeKnown && words.displayType != 0) ? words : ClockSettings{0, 0, 0, 0, 0, 0, 0};
    clock.timeZone = r.timeZone(group + "timeZone");
    clock.label = r.label(group + "label");
}

// The sections after the shown clocks: clocks taken away by a lower number,
// kept for when it goes up again (a missing section between two is a new clock).
void readKeptClocks(Reader& r, BarConfig& c) {
    const int shown = static_cast<int>(c.clocks.size());
    int last = shown - 1;
    for (int i = shown; i < kMaxClocks; ++i)
        if (r.settings().hasGroup(QStringLiteral("clock%1").arg(i + 1))) last = i;
    c.keptClocks.assign(static_cast<std::size_t>(last + 1 - shown), ClockConfig{});
    for (int i = shown; i <= last; ++i)
        readClock(r, i, c.keptClocks[static_cast<std::size_t>(i - shown)]);
}

// "ends in the middle of a line": the last write was cut short.
bool looksTorn(const QByteArray& bytes) {
    return !bytes.isEmpty() && !bytes.endsWith('\n');
}

// Lines that are no setting are ignored; the first is shown, the others counted.
// The last line of a torn file is reported as cut short already.
void reportFaultyLines(const IniText& text, bool torn, const QString& path, QStringList& warnings) {
    std::vector<IniLine> faulty;
    for (const IniLine& line : text.faultyLines()) {
        if (torn && line.number == text.lineCount()) continue;
        if (line.brokenHeader)
            warnings << QStringLiteral("barhost: %1: line %2: '%3' has no ']': the keys after it "
                                       "are ignored up to the next section")
                            .arg(path)
                            .arg(line.number)
                            .arg(shownValue(line.text));
        else
            faulty.push_back(line);
    }
    if (faulty.empty()) return;
    QString more = faulty.size() == 1 ? QString()
                   : faulty.size() == 2
                       ? QStringLiteral(" (and one more line like it)")
                       : QStringLiteral(" (and %1 more lines like it)").arg(faulty.size() - 1);
    warnings << QStringLiteral("barhost: %1: line %2: '%3' is not a setting, ignored%4")
                    .arg(path)
                    .arg(faulty.front().number)
                    .arg(shownValue(faulty.front().text), more);
}

struct KeptCopy {
    QString path;         // empty when no copy could be made
    bool earlier = false; // an identical copy was already there
};

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of the faulty file beside it, once for one content: a file that stays
// as it is (a picture run never rewrites it) finds its earlier copy instead of
// adding another at every run. An earlier copy is never overwritten.
// content: what was read, nullopt when the file could not be read.
KeptCopy keepAside(const QString& path, const std::optional<QByteArray>& content) {
    const QString base = path + QStringLiteral(".bad");
    QString target = base;
    for (int n = 1; QFileInfo::exists(target) && n < 1000; ++n) {
        if (content && isRegularFile(target) && contentOf(target) == *content)
            return KeptCopy{target, true};
        target = QStringLiteral("%1.%2").arg(base).arg(n);
    }
    if (QFileInfo::exists(target)) return KeptCopy{};
    // Only what was read as the settings is ever copied or moved: never a
    // folder, a device or whatever else a mistaken path names.
    if (!isRegularFile(path)) return KeptCopy{};
    if (QFile::copy(path, target) || QFile::rename(path, target)) return KeptCopy{target, false};
    return KeptCopy{};
}

} // namespace

bool isRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString configPathProblem(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString(); // absent: made at the first save
    const char* what = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
    return QStringLiteral("barhost: %1 %2, not a settings file; give --config a file")
        .arg(path, QLatin1String(what));
}

LoadedConfig loadConfig(const QString& path) {
    LoadedConfig out;
    QFile raw(path);
    if (!raw.exists()) return out;
    std::optional<QByteArray> content;
    if (!isRegularFile(path)) {
        out.warnings
            << QStringLiteral("barhost: %1: not a regular file, using the defaults").arg(path);
        return out; // left as it is: there is nothing of ours to keep
    }
    if (!raw.open(QIODevice::ReadOnly)) {
        out.warnings << QStringLiteral("barhost: %1: cannot be read (%2), using the defaults")
                            .arg(path, raw.errorString());
    } else {
        content = raw.readAll();
        raw.close();
        const bool torn = looksTorn(*content);
        if (torn)
            out.warnings << QStringLiteral("barhost: %1: the last line is cut short").arg(path);
        IniText text(*content);
        reportFaultyLines(text, torn, path, out.warnings);
        Reader reader(text, path, out.warnings);
        readBar(reader, out.config);
        for (int i = 0; i < static_cast<int>(out.config.clocks.size()); ++i)
            readClock(reader, i, out.config.clocks[i]);
        readKeptClocks(reader, out.config);
    }
    if (!out.warnings.isEmpty()) {
        KeptCopy kept = keepAside(path, content);
        out.keptAs = kept.path;
        if (kept.path.isEmpty())
            out.warnings << QStringLiteral("barhost: %1: could not keep a copy of it").arg(path);
        else if (kept.earlier)
            out.warnings << QStringLiteral("barhost: %1: kept before as %2").arg(path, kept.path);
        else
            out.warnings << QStringLiteral("barhost: %1: kept as %2").arg(path, kept.path);
    }
    return out;
}

namespace {

void writeConfig(QSettings& s, const BarConfig& c) {
    s.setValue("bar/clocks", static_cast<int>(c.clocks.size()));
    s.setValue("bar/edge", dockEdgeName(c.edge));
    s.setValue("bar/alwaysOnTop", c.alwaysOnTop ? "true" : "false");
    s.setValue("bar/monitor", c.monitor);
    s.setValue("bar/align", barAlignName(c.align));
    s.setValue("bar/span", c.span ? "true" : "false");
    if (c.hasPosition) {
        s.setValue("bar/x", c.x);
        s.setValue("bar/y", c.y);
    }
    std::vector<ClockConfig> all = c.clocks;
    all.insert(all.end(), c.keptClocks.begin(), c.keptClocks.end());
    for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(kMaxClocks); ++i) {
        QString group = QStringLiteral("clock%1/").arg(i + 1);
        const ClockConfig& clock = all[i];
        s.setValue(group + "width", clock.width);
        s.setValue(group + "height", clock.height);
        for (const auto& k : kWordKeys) {
            ULONG v = wordOf(clock.settings, k);
            // Signed words read back naturally as negative numbers; appearance is a bit set.
            s.setValue(group + k.key,
                       k.field ? QString::number(static_cast<LONG>(v)) : QString::number(v));
        }
        s.setValue(group + "timeZone", clock.timeZone);
        s.setValue(group + "label", clock.label);
    }
}

} // namespace

bool saveConfig(const QString& path, const BarConfig& config, QString* error) {
    QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("%1: cannot create the folder").arg(info.absolutePath());
        return false;
    }
    QString temp = tempPathBeside(path);
    {
        QSettings s(temp, QSettings::IniFormat);
        writeConfig(s, config);
        s.sync();
        if (s.status() != QSettings::NoError) {
            *error = QStringLiteral("%1: cannot be written").arg(temp);
            QFile::remove(temp);
            return false;
        }
    }
    if (!commitFile(temp, path, error)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

QString defaultConfigPath(const QString& xdgConfigHome, const QString& home) {
    QString base = (!xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome))
                       ? xdgConfigHome
                       : home + QStringLiteral("/.config");
    return base + QStringLiteral("/barhost/barhost.conf");
}

QString defaultConfigPath() {
    return defaultConfigPath(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")),
                             QString::fromLocal8Bit(qgetenv("HOME")));
}

} // namespace barhost
