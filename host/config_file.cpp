/*
 * Reads and writes the settings file in INI form through QSettings. loadConfig takes the bar's
 * keys first, because the clock count decides how many clock groups are read, and puts a default
 * in place of each faulty value while it collects warnings. With a warning it also tries to keep
 * the faulty file under another name. saveConfig writes everything to a temporary file and only
 * then hands it to commitFile, so a write that fails leaves the target untouched.
 */
#include "config_file.h"

#include "atomic_file.h"
#include "number_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <array>
#include <cstdlib>

namespace barhost {

namespace {

// The member pointer lets one loop serve the six signed fields. appearance is treated as an
// unsigned bit set and so is marked by nullptr.
struct WordKey {
    const char* key;
    LONG ClockSettings::*field; // nullptr: appearance
};

// Reading and writing both walk this table, so a key added here is handled in both directions. The
// keys are required: a file without the new one then gets a warning.
constexpr std::array<WordKey, 7> kWordKeys{{
    {"displayType", &ClockSettings::displayType},
    {"backColor", &ClockSettings::backColor},
    {"foreColor", &ClockSettings::foreColor},
    {"scalePercent", &ClockSettings::scalePercent},
    {"hAlign", &ClockSettings::hAlign},
    {"vAlign", &ClockSettings::vAlign},
    {"appearance", nullptr},
}};

// Negative values pass through ULONG without loss: -1 becomes the largest ULONG, and the cast in
// writeConfig turns it back into -1.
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
    // Keeps references to the settings and the warning list, so both must outlive the reader.
    Reader(QSettings& settings, const QString& path, QStringList& warnings)
        : s_(settings), path_(path), warnings_(warnings) {}

    void warn(const QString& key, const QString& what) {
        warnings_ << QStringLiteral("barhost: %1: key '%2': %3").arg(path_, key, what);
    }

    // nullopt when absent; a warning and nullopt when not an integer in range.
    std::optional<qint64> integer(const QString& key, qint64 lo, qint64 hi, bool required) {
        if (!s_.contains(key)) {
            if (required) warn(key, QStringLiteral("missing, using the default"));
            return std::nullopt;
        }
        QString text = s_.value(key).toString().trimmed();
        bool ok = false;
        qint64 v = text.toLongLong(&ok, 10);
        // Both ends of the range are allowed. ok is false for empty text, for trailing letters as
        // in 12x, and for numbers too big for 64 bits, so these get the same warning as a value
        // out of range.
        if (!ok || v < lo || v > hi) {
            warn(key, QStringLiteral("bad value '%1' (want %2..%3), using the default")
                          .arg(text)
                          .arg(lo)
                          .arg(hi));
            return std::nullopt;
        }
        return v;
    }

    std::optional<ULONG> word(const QString& key) {
        if (!s_.contains(key)) {
            warn(key, QStringLiteral("missing, using the default"));
            return std::nullopt;
        }
        QString text = s_.value(key).toString().trimmed();
        auto v = parseWord32(text);
        if (!v)
            warn(key, QStringLiteral("bad value '%1' (want a 32-bit integer), using the default")
                          .arg(text));
        return v;
    }

    std::optional<bool> boolean(const QString& key) {
        if (!s_.contains(key)) return std::nullopt;
        QString text = s_.value(key).toString().trimmed();
        // Only these exact lower-case words count; True or 1 gets the warning.
        if (text == QLatin1String("true")) return true;
        if (text == QLatin1String("false")) return false;
        warn(key,
             QStringLiteral("bad value '%1' (want true or false), using the default").arg(text));
        return std::nullopt;
    }

    QSettings& settings() { return s_; }

  private:
    QSettings& s_;
    QString path_;
    QStringList& warnings_;
};

void readBar(Reader& r, BarConfig& c) {
    // An absent count quietly means one clock. A count out of range also ends as one, but with a
    // warning.
    int count =
        static_cast<int>(r.integer("bar/clocks", kMinClocks, kMaxClocks, false).value_or(1));
    c.clocks.assign(count, ClockConfig{});
    if (r.settings().contains("bar/edge")) {
        QString name = r.settings().value("bar/edge").toString().trimmed();
        if (!dockEdgeFromName(name, &c.edge))
            r.warn("bar/edge", QStringLiteral("bad value '%1' (want floating, top, bottom, left "
                                              "or right), using the default")
                                   .arg(name));
    }
    c.alwaysOnTop = r.boolean("bar/alwaysOnTop").value_or(false);
    // Each coordinate is required only if the other is present. Neither means a bar without a
    // stored position, while one alone brings a warning about its partner. Unless both are usable,
    // no position is set.
    bool hasX = r.settings().contains("bar/x"), hasY = r.settings().contains("bar/y");
    auto x = r.integer("bar/x", -kMaxClockSide * 8, kMaxClockSide * 8, hasY);
    auto y = r.integer("bar/y", -kMaxClockSide * 8, kMaxClockSide * 8, hasX);
    if (x && y) {
        c.hasPosition = true;
        c.x = static_cast<LONG>(*x);
        c.y = static_cast<LONG>(*y);
    }
}

void readClock(Reader& r, int index, ClockConfig& clock) {
    QString group = QStringLiteral("clock%1/").arg(index + 1);
    clock.width = static_cast<LONG>(
        r.integer(group + "width", 1, kMaxClockSide, true).value_or(kDefaultClockWidth));
    clock.height = static_cast<LONG>(
        r.integer(group + "height", 1, kMaxClockSide, true).value_or(kDefaultClockHeight));
    // Starting from the defaults, a bad colour costs only that colour. A bad or missing
    // displayType costs all the words, even the readable ones, because typeKnown stays false and
    // zeros are passed on.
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
}

// "ends in the middle of a line": the last write was cut short.
bool looksTorn(const QByteArray& bytes) {
    // An empty file does not count as torn; it gets its warnings from the required clock keys
    // instead.
    return !bytes.isEmpty() && !bytes.endsWith('\n');
}

QString keepAside(const QString& path) {
    QString base = path + QStringLiteral(".bad");
    QString target = base;
    for (int n = 1; QFileInfo::exists(target) && n < 1000; ++n)
        target = QStringLiteral("%1.%2").arg(base).arg(n);
    if (QFileInfo::exists(target)) return QString();
    if (QFile::copy(path, target) || QFile::rename(path, target)) return target;
    return QString();
}

} // namespace

LoadedConfig loadConfig(const QString& path) {
    LoadedConfig out;
    QFile raw(path);
    // A file that does not exist is no fault: the defaults come back without a warning or a copy.
    if (!raw.exists()) return out;
    if (!raw.open(QIODevice::ReadOnly)) {
        out.warnings << QStringLiteral("barhost: %1: cannot be read (%2), using the defaults")
                            .arg(path, raw.errorString());
    } else {
        // The raw bytes are checked apart from QSettings, which would take a shortened last value
        // as it stands. The warning does not stop the reading, so the other keys still count.
        if (looksTorn(raw.readAll()))
            out.warnings << QStringLiteral("barhost: %1: the last line is cut short").arg(path);
        raw.close();
        QSettings settings(path, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError) {
            out.warnings
                << QStringLiteral("barhost: %1: not a settings file, using the defaults").arg(path);
        } else {
            Reader reader(settings, path, out.warnings);
            readBar(reader, out.config);
            for (int i = 0; i < static_cast<int>(out.config.clocks.size()); ++i)
                readClock(reader, i, out.config.clocks[i]);
        }
    }
    // The copy has to be made now, because the next save to this path replaces the file and with
    // it the values that could not be read.
    if (!out.warnings.isEmpty()) {
        out.keptAs = keepAside(path);
        out.warnings << (out.keptAs.isEmpty()
                             ? QStringLiteral("barhost: %1: could not keep a copy of it").arg(path)
                             : QStringLiteral("barhost: %1: kept as %2").arg(path, out.keptAs));
    }
    return out;
}

namespace {

void writeConfig(QSettings& s, const BarConfig& c) {
    s.setValue("bar/clocks", static_cast<int>(c.clocks.size()));
    s.setValue("bar/edge", dockEdgeName(c.edge));
    // Written as the two words that Reader::boolean accepts.
    s.setValue("bar/alwaysOnTop", c.alwaysOnTop ? "true" : "false");
    // Both coordinates or neither, since readBar warns about a lone one.
    if (c.hasPosition) {
        s.setValue("bar/x", c.x);
        s.setValue("bar/y", c.y);
    }
    for (std::size_t i = 0; i < c.clocks.size(); ++i) {
        // Groups count from 1 as in readClock: clocks[0] is stored under clock1/.
        QString group = QStringLiteral("clock%1/").arg(i + 1);
        const ClockConfig& clock = c.clocks[i];
        s.setValue(group + "width", clock.width);
        s.setValue(group + "height", clock.height);
        for (const auto& k : kWordKeys) {
            ULONG v = wordOf(clock.settings, k);
            // Signed words read back naturally as negative numbers; appearance is a bit set.
            s.setValue(group + k.key,
                       k.field ? QString::number(static_cast<LONG>(v)) : QString::number(v));
        }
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
        // The inner block ends before commitFile, so the QSettings object, whose destructor may
        // still write, is gone when the file is handed on.
        QSettings s(temp, QSettings::IniFormat);
        writeConfig(s, config);
        // Forces the write now, so that status can report a failure while the old file is still in
        // place.
        s.sync();
        if (s.status() != QSettings::NoError) {
            *error = QStringLiteral("%1: cannot be written").arg(temp);
            QFile::remove(temp);
            return false;
        }
    }
    // A temporary file that could not be put in place is removed, so failed saves do not pile up
    // files in the folder.
    if (!commitFile(temp, path, error)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

QString defaultConfigPath(const QString& xdgConfigHome, const QString& home) {
    // A relative XDG_CONFIG_HOME is ignored just like an empty one. With home /home/me the result
    // is then /home/me/.config/barhost/barhost.conf.
    QString base = (!xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome))
                       ? xdgConfigHome
                       : home + QStringLiteral("/.config");
    return base + QStringLiteral("/barhost/barhost.conf");
}

QString defaultConfigPath() {
    // An unset variable arrives as an empty string, which leads to the fallback under HOME.
    return defaultConfigPath(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")),
                             QString::fromLocal8Bit(qgetenv("HOME")));
}

} // namespace barhost
