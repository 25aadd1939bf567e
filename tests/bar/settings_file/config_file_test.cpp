/*
 * Checks reading, saving and path handling of the settings file against real files in temporary
 * folders. Tests of the reader write exact bytes, load them, and compare the resulting config, the
 * warnings in their order, and the name and content of the copy kept beside a faulty file. Table
 * tests change one line of a shared good text or add one line to a short one, so a failure points
 * at one key or spelling. Tests of the writer save a config and load it again, which makes the two
 * functions check each other. The remaining tests look at the rules for shown and kept clocks and
 * at the choice of path.
 */
#include "config_file.h"
#include "support/bar_config_printers.h"
#include "support/case_names.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace barhost;

namespace {

// Returns nothing because gtest's ASSERT macros need a void function; a failed open ends this
// helper and marks the test failed, but the caller runs on. The QFile closes when it goes out of
// scope, so the bytes can be read by the time loadConfig is called.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing copy and an empty one look alike here.
// Callers compare with text that is not empty, which makes a missing file fail too.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A config for round trips, with values away from the defaults and some at awkward ends: negative
// colours and a negative x, and an appearance with all 32 bits set, which a signed or narrower
// conversion on either side would spoil. The second clock keeps the default size, so a mix of set
// and unset fields is covered as well.
BarConfig sample() {
    BarConfig c;
    c.clocks.resize(2);
    c.clocks[0].width = 300;
    c.clocks[0].height = 50;
    // The values go by position: displayType, backColor, foreColor, scalePercent, hAlign, vAlign,
    // appearance. Here that gives displayType 1, backColor -2, foreColor 4, scale 80, alignments 2
    // and 3, appearance 0x18.
    c.clocks[0].settings = ClockSettings{1, -2, 4, 80, 2, 3, 0x18};
    c.clocks[1].settings = ClockSettings{2, 15, -1, 100, 1, 1, 0xFFFFFFFFu};
    c.clocks[1].timeZone = "America/Argentina/Buenos_Aires";
    c.edge = DockEdge::Bottom;
    c.alwaysOnTop = true;
    c.monitor = "DP-2";
    c.align = BarAlign::End;
    c.span = true;
    c.hasPosition = true;
    c.x = -20;
    c.y = 700;
    return c;
}

// The file as a complete save writes it; tests change one line.
const char* kGood = "[bar]\nclocks=1\nedge=top\nalwaysOnTop=false\nmonitor=HDMI-1\nalign=center\n"
                    "span=true\nx=5\ny=6\n"
                    "[clock1]\nwidth=200\nheight=30\ndisplayType=1\nbackColor=3\nforeColor=-1\n"
                    "scalePercent=90\nhAlign=2\nvAlign=2\nappearance=63\ntimeZone=Asia/Tokyo\n";

// Pins down what a first start gets: one floating-size clock of 400 by 60 with displayType 0.
// Other tests build their expected config from a plain BarConfig and rely on these defaults.
TEST(ConfigFile, MissingFileGivesDefaultsQuietly) {
    QTemporaryDir dir;
    LoadedConfig l = loadConfig(dir.filePath("none.conf"));
    EXPECT_EQ(l.config, BarConfig{});
    EXPECT_TRUE(l.warnings.isEmpty());
    EXPECT_TRUE(l.keptAs.isEmpty());
    // An ASSERT, not an EXPECT, because the lines below index the first clock.
    ASSERT_EQ(l.config.clocks.size(), 1u);
    EXPECT_EQ(l.config.clocks[0].width, 400);
    EXPECT_EQ(l.config.clocks[0].height, 60);
    EXPECT_EQ(l.config.clocks[0].settings.displayType, 0);
}

TEST(ConfigFile, SaveThenLoadGivesTheSameConfig) {
    QTemporaryDir dir;
    QString path = dir.filePath("sub/folder/barhost.conf"); // folders made on save
    QString error;
    // The save must create both missing folder levels itself, since only the temporary folder
    // exists at this point.
    ASSERT_TRUE(saveConfig(path, sample(), &error)) << error.toStdString();
    LoadedConfig l = loadConfig(path);
    EXPECT_TRUE(l.warnings.isEmpty()) << l.warnings.join("\n").toStdString();
    EXPECT_EQ(l.config, sample());
    // Nothing but the file is left in the folder: the temporary was renamed.
    EXPECT_EQ(QDir(dir.filePath("sub/folder")).entryList(QDir::Files), QStringList{"barhost.conf"});
}

// Each key in kGood is read back by value. alwaysOnTop=false needs no line in the expected config
// because false is also the default, so this test alone would not notice that key being skipped;
// the tables further down cover it.
TEST(ConfigFile, GoodFileReadsEveryKey) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    writeFile(path, kGood);
    LoadedConfig l = loadConfig(path);
    EXPECT_TRUE(l.warnings.isEmpty()) << l.warnings.join("\n").toStdString();
    BarConfig want;
    want.edge = DockEdge::Top;
    want.monitor = "HDMI-1";
    want.align = BarAlign::Center;
    want.span = true;
    want.hasPosition = true;
    want.x = 5;
    want.y = 6;
    want.clocks[0] = ClockConfig{200, 30, ClockSettings{1, 3, -1, 90, 2, 2, 63}, "Asia/Tokyo", ""};
    EXPECT_EQ(l.config, want);
    // A file without faults must not get a copy beside it.
    EXPECT_FALSE(QFile::exists(path + ".bad"));
}

// A zone that the zone data does not know: one warning naming the file and
// the key, and the clock shows the system's zone.
// A name of no zone, or a city's name alone (which a POSIX rule would read as
// a zone of that name at UTC+0), is told and gives the system's zone.
struct UnknownZone {
    // Serves three uses: the value put into the file, the text expected in the warning, and, with
    // slashes replaced, the name of the test.
    const char* name;
    const char* note; // the nearest names offered
};

class UnknownZones : public testing::TestWithParam<UnknownZone> {};

TEST_P(UnknownZones, AreTheSystems) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    QByteArray text(kGood);
    // Only the value after timeZone= changes, so "Paris" gives the line timeZone=Paris in an
    // otherwise good file. Any further warning would therefore come from the zone handling.
    text.replace("timeZone=Asia/Tokyo", QByteArray("timeZone=") + GetParam().name);
    writeFile(path, text);
    LoadedConfig l = loadConfig(path);
    // The whole list is compared, so the zone must cause exactly one warning, followed by the one
    // about the copy.
    EXPECT_EQ(l.warnings,
              (QStringList{"barhost: " + path + ": key 'clock1/timeZone': unknown time zone '" +
                               GetParam().name +
                               "' (want a name of the system's zone data "
                               "such as Europe/Berlin), using the system's zone" +
                               GetParam().note,
                           "barhost: " + path + ": kept as " + path + ".bad"}));
    // An empty name is how the config says "the system's zone"; the same value comes from an empty
    // timeZone= line, but without a warning.
    EXPECT_EQ(l.config.clocks[0].timeZone, "");
    EXPECT_EQ(l.config.clocks[0].settings.backColor, 3); // the rest as written
}

INSTANTIATE_TEST_SUITE_P(Table, UnknownZones,
                         testing::Values(UnknownZone{"Mars/Olympus", ""},
                                         UnknownZone{"Paris", "; nearest: Europe/Paris"},
                                         UnknownZone{"Tokyo", "; nearest: Asia/Tokyo"},
                                         UnknownZone{"Foo", ""}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // gtest accepts only letters, digits and underscores in the name of a
                             // parameterized test, so Mars/Olympus becomes Mars_Olympus.
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

// One line as it stands below [clock1], and the zone name the config must hold afterwards. The two
// differ where the reader tidies: quotes and spaces go, and europe/berlin takes the spelling of
// the zone data, Europe/Berlin.
struct ZoneSpelling {
    const char* line;
    const char* zone;
};

// gtest finds this by the type of its argument and uses it in failure messages; otherwise it would
// print the struct as raw bytes.
void PrintTo(const ZoneSpelling& c, std::ostream* os) {
    *os << c.line;
}

class ZoneSpellings : public testing::TestWithParam<ZoneSpelling> {};

TEST_P(ZoneSpellings, ReadQuietly) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    // There is no [bar] section, so the clock count stays at its default of one and index 0 below
    // exists.
    writeFile(path, QByteArray("[clock1]\n") + GetParam().line + "\n");
    LoadedConfig l = loadConfig(path);
    EXPECT_EQ(l.warnings, QStringList{});
    EXPECT_EQ(l.config.clocks[0].timeZone, GetParam().zone);
}

INSTANTIATE_TEST_SUITE_P(Table, ZoneSpellings,
                         testing::Values(ZoneSpelling{"timeZone=", ""},
                                         ZoneSpelling{"timezone = Asia/Kolkata", "Asia/Kolkata"},
                                         ZoneSpelling{"TIMEZONE=europe/berlin", "Europe/Berlin"},
                                         ZoneSpelling{"timeZone=\"UTC\"", "UTC"},
                                         ZoneSpelling{"timeZone=Etc/GMT-14", "Etc/GMT-14"}),
                         testnames::byField(&ZoneSpelling::line));

// One replacement in kGood and what must follow from it. The check looks only at the fields the
// fault concerns, while the warning and the copy are checked the same way for every row.
struct BadCase {
    const char* from; // line of kGood to replace
    const char* to;
    const char* key; // the key the warning names
    std::function<bool(const BarConfig&)> check;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.from << " -> " << c.to;
}

class BadValues : public testing::TestWithParam<BadCase> {};

// A bad value costs only itself: the load goes on, that field takes its default, and the file as
// it was is kept under another name before a later save could replace it.
TEST_P(BadValues, WarnDefaultAndKeepTheFile) {
    const BadCase& c = GetParam();
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    QByteArray text(kGood);
    // Guards the table: if kGood changes and a row's text is no longer in it, the replacement
    // would do nothing and the row would test a good file.
    ASSERT_TRUE(text.contains(c.from));
    text.replace(c.from, c.to);
    writeFile(path, text);
    LoadedConfig l = loadConfig(path);
    // At least two: the first names the key and the last names the copy. Both are indexed below,
    // so a shorter list has to stop the test here.
    ASSERT_GE(l.warnings.size(), 2);
    EXPECT_TRUE(l.warnings[0].startsWith("barhost: " + path + ": key '" + c.key + "'"))
        << l.warnings[0].toStdString();
    EXPECT_EQ(l.warnings.last(), "barhost: " + path + ": kept as " + path + ".bad");
    EXPECT_EQ(l.keptAs, path + ".bad");
    // The copy must match byte for byte, bad value included, since it is what a person goes back
    // to for mending the file.
    EXPECT_EQ(readFile(path + ".bad"), text);
    EXPECT_TRUE(c.check(l.config));
}

// The clock count is tried on both sides of its range of 1 to 8. x=five is refused while y=6 is
// good, and the position is dropped as a whole, because half a position places nothing.
// appearance=4294967296 is 2^32, one more than 32 bits hold: cut to 32 bits it would become 0,
// which the check tells apart from the default 0x3F. The last row makes sure that a path is not
// taken for a zone name.
INSTANTIATE_TEST_SUITE_P(
    Table, BadValues,
    testing::Values(
        BadCase{"clocks=1", "clocks=9", "bar/clocks",
                [](const BarConfig& c) { return c.clocks.size() == 1; }},
        BadCase{"clocks=1", "clocks=0", "bar/clocks",
                [](const BarConfig& c) { return c.clocks.size() == 1; }},
        BadCase{"edge=top", "edge=middle", "bar/edge",
                [](const BarConfig& c) { return c.edge == DockEdge::Floating; }},
        BadCase{"alwaysOnTop=false", "alwaysOnTop=maybe", "bar/alwaysOnTop",
                [](const BarConfig& c) { return !c.alwaysOnTop; }},
        BadCase{"align=center", "align=middle", "bar/align",
                [](const BarConfig& c) { return c.align == BarAlign::Start; }},
        BadCase{"span=true", "span=wide", "bar/span", [](const BarConfig& c) { return !c.span; }},
        BadCase{"x=5", "x=five", "bar/x", [](const BarConfig& c) { return !c.hasPosition; }},
        BadCase{"width=200", "width=0", "clock1/width",
                [](const BarConfig& c) { return c.clocks[0].width == 400; }},
        BadCase{"height=30", "height=16385", "clock1/height",
                [](const BarConfig& c) { return c.clocks[0].height == 60; }},
        BadCase{"backColor=3", "backColor=red", "clock1/backColor",
                [](const BarConfig& c) {
                    // backColor falls back to 15 while its neighbours keep the -1 and 90 from the
                    // file, so one bad colour does not reset the clock's other settings.
                    return c.clocks[0].settings.backColor == 15 &&
                           c.clocks[0].settings.foreColor == -1 &&
                           c.clocks[0].settings.scalePercent == 90;
                }},
        BadCase{"appearance=63", "appearance=4294967296", "clock1/appearance",
                [](const BarConfig& c) { return c.clocks[0].settings.appearance == 0x3Fu; }},
        BadCase{"displayType=1", "displayType=x", "clock1/displayType",
                [](const BarConfig& c) { return c.clocks[0].settings.displayType == 0; }},
        BadCase{"timeZone=Asia/Tokyo", "timeZone=../../../etc/passwd", "clock1/timeZone",
                [](const BarConfig& c) { return c.clocks[0].timeZone.isEmpty(); }}),
    testnames::byField(&BadCase::to));

// A warning is one line whatever the value holds: control characters are
// shown escaped, a long value cut short.
TEST(ConfigFile, AWarningShowsTheValueOnOneLine) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    // The literal is split after \x01 because a hex escape takes every hex digit that follows:
    // "\x01c" would be the single character 0x1c. The \r stands in the middle of a line, so it
    // belongs to the value and is not a line end.
    writeFile(path, "[bar]\nedge=a\tb\x01"
                    "c\rd\nclocks=" +
                        QByteArray(50, '7') + "\n");
    LoadedConfig l = loadConfig(path);
    // Two bad values and the line about the copy.
    ASSERT_EQ(l.warnings.size(), 3);
    // Warnings follow the order in which the keys are looked up, not their order in the file:
    // clocks comes first although edge is written above it. Of the 50 sevens, 40 are shown,
    // followed by three dots.
    EXPECT_EQ(l.warnings[0], "barhost: " + path + ": key 'bar/clocks': bad value '" +
                                 QString(40, '7') + "...' (want 1..8), using the default");
    EXPECT_EQ(l.warnings[1], "barhost: " + path +
                                 ": key 'bar/edge': bad value 'a\\x09b\\x01c\\x0dd' (want "
                                 "floating, top, bottom, left or right), using the default");
}

TEST(ConfigFile, TornFileIsReportedAndKept) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    // Cuts six characters into the backColor line, so the file ends in "backCo" with no line end,
    // as a write broken off halfway would leave it.
    QByteArray torn = QByteArray(kGood).left(QByteArray(kGood).indexOf("backColor=3") + 6);
    writeFile(path, torn);
    LoadedConfig l = loadConfig(path);
    // The keys after the cut are missing: the cut itself is the fault reported.
    EXPECT_EQ(l.warnings, (QStringList{"barhost: " + path + ": the last line is cut short",
                                       "barhost: " + path + ": kept as " + path + ".bad"}));
    EXPECT_EQ(l.keptAs, path + ".bad");
    EXPECT_EQ(readFile(path + ".bad"), torn);
    // What was read before the cut is kept.
    EXPECT_EQ(l.config.edge, DockEdge::Top);
    // The width stands in the same section as the cut line, so the cut must not throw away the
    // section it falls in.
    EXPECT_EQ(l.config.clocks[0].width, 200);
}

// The copy takes the first free name: .bad and .bad.1 are in use with other content, so this one
// becomes .bad.2. Overwriting either could destroy the only record of an earlier file.
TEST(ConfigFile, AnEarlierBadCopyIsNeverOverwritten) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    writeFile(path + ".bad", "first");
    writeFile(path + ".bad.1", "second");
    writeFile(path, "[bar]\nclocks=x\n");
    LoadedConfig l = loadConfig(path);
    EXPECT_EQ(l.keptAs, path + ".bad.2");
    EXPECT_EQ(readFile(path + ".bad"), "first");
    EXPECT_EQ(readFile(path + ".bad.1"), "second");
    EXPECT_EQ(readFile(path + ".bad.2"), "[bar]\nclocks=x\n");
}

// Only the settings file itself is ever copied or moved: a folder in its place
// (with whatever it holds) stays where it is.
TEST(ConfigFile, AFolderInThePlaceOfTheFileIsLeftAlone) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    // mkpath makes a folder with the name of the settings file, and the letter inside it shows
    // whether the load moved or emptied that folder.
    ASSERT_TRUE(QDir().mkpath(path));
    writeFile(path + "/letter.txt", "mine");
    LoadedConfig l = loadConfig(path);
    EXPECT_EQ(l.config, BarConfig{});
    // A single warning: with nothing copied there is no "kept as" line, and keptAs stays empty.
    EXPECT_EQ(l.warnings,
              QStringList{"barhost: " + path + ": not a regular file, using the defaults"});
    EXPECT_EQ(l.keptAs, "");
    EXPECT_FALSE(QFileInfo::exists(path + ".bad"));
    EXPECT_EQ(readFile(path + "/letter.txt"), "mine");
}

// Loads `path` as a user who may not read it: root reads any file, so when
// the test runs as root the load runs in a child that has become nobody
// (the folder handed over to it). What the load gave, one line a fact: the
// config was the defaults or not, then keptAs, then the warnings.
QStringList loadAsAnotherUser(const QString& dir, const QString& path) {
    // The child's findings come back through this pipe, because memory it changes after the fork
    // is not seen by the parent.
    int fds[2];
    if (::pipe(fds) != 0) return {"pipe failed"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The usual number of the nobody user and group on Linux.
        constexpr uid_t kNobody = 65534;
        // The order matters. Handing over the folder and the file needs root, so it comes first;
        // the group is changed before the user, because after setuid the process may no longer
        // change its group. Owning the folder lets the child rename files in it. For a user other
        // than root the first test is false and the rest is skipped, since missing permission bits
        // already stop that user.
        if (::geteuid() == 0 && (::chown(dir.toLocal8Bit().constData(), kNobody, kNobody) != 0 ||
                                 ::chown(path.toLocal8Bit().constData(), kNobody, kNobody) != 0 ||
                                 ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
        const LoadedConfig l = loadConfig(path);
        // An empty keptAs still takes up its own line, so the facts keep their positions: 0 for
        // the config, 1 for keptAs, and the warnings from 2 on.
        QStringList facts{l.config == BarConfig{} ? "defaults" : "not the defaults", l.keptAs};
        facts += l.warnings;
        const QByteArray text = facts.join('\n').toUtf8();
        // A short or failed write counts as a failure of the child. It leaves with _exit so that
        // the exit handlers and output buffers inherited from the test program are not run a
        // second time.
        const bool written = ::write(fds[1], text.constData(), text.size()) == text.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    // The parent has closed its own write end by now; while that was open, read would never report
    // the end of the data and the loop below would hang.
    QByteArray text;
    char buf[4096];
    // Everything is read before waiting for the child. The other way round, a child blocked on a
    // full pipe and a parent waiting for its exit would hold each other up.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The number shown is the raw wait status, not the exit code: on Linux an exit with 2 appears
    // as 512. The list then has one entry, so the caller's check of its size fails and prints it.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {QStringLiteral("the child failed with %1").arg(status)};
    return QString::fromUtf8(text).split('\n');
}

TEST(ConfigFile, AFileThatCannotBeReadIsMovedAside) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    writeFile(path, kGood);
    // Takes away all permission bits, which stops even the owner from reading, unless that is
    // root.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions{}));
    const QStringList facts = loadAsAnotherUser(dir.path(), path);
    // The config, keptAs and two warnings.
    ASSERT_EQ(facts.size(), 4) << facts.join('\n').toStdString();
    EXPECT_EQ(facts[0], "defaults");
    EXPECT_EQ(facts[1], path + ".bad");
    EXPECT_TRUE(facts[2].startsWith("barhost: " + path + ": cannot be read"))
        << facts[2].toStdString();
    // Copying needs to read the file, but renaming needs only rights on the folder, so here the
    // file itself goes to the .bad name and nothing stays at the old path.
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The path is made by a function because the temporary folder exists only once the test runs. An
// empty problem means the path is accepted.
struct PathCase {
    const char* name;
    std::function<QString(const QString& dir)> make; // returns the path to try
    QString problem;                                 // "%1" stands for the path
};

using testnames::PrintTo; // a case prints as its own words

class ConfigPaths : public testing::TestWithParam<PathCase> {};

TEST_P(ConfigPaths, OnlyARegularFileOrNothingIsASettingsFile) {
    QTemporaryDir dir;
    QString path = GetParam().make(dir.path());
    // Calling arg on a text without a %1 makes Qt print a warning, so the empty text of an
    // accepted path is passed over.
    QString want = GetParam().problem.isEmpty() ? QString() : GetParam().problem.arg(path);
    EXPECT_EQ(configPathProblem(path), want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigPaths,
    testing::Values(
        PathCase{"Missing", [](const QString& d) { return d + "/none.conf"; }, ""},
        PathCase{"Regular",
                 [](const QString& d) {
                     writeFile(d + "/a.conf", kGood);
                     return d + "/a.conf";
                 },
                 ""},
        PathCase{"LinkToRegular",
                 [](const QString& d) {
                     writeFile(d + "/a.conf", kGood);
                     // The first argument is the target and the second the new link. A link is
                     // judged by what it leads to, so this one passes and the link to a folder
                     // below is refused.
                     QFile::link(d + "/a.conf", d + "/link.conf");
                     return d + "/link.conf";
                 },
                 ""},
        PathCase{"Folder", [](const QString& d) { return d; },
                 "barhost: %1 is a folder, not a settings file; give --config a file"},
        PathCase{"LinkToFolder",
                 [](const QString& d) {
                     QFile::link(d, d + "/link.conf");
                     return d + "/link.conf";
                 },
                 "barhost: %1 is a folder, not a settings file; give --config a file"},
        PathCase{"Device", [](const QString&) { return QString("/dev/null"); },
                 "barhost: %1 is not a regular file, not a settings file; give --config a file"},
        PathCase{"Fifo",
                 [](const QString& d) {
                     ::mkfifo(QFile::encodeName(d + "/fifo.conf").constData(), 0600);
                     return d + "/fifo.conf";
                 },
                 "barhost: %1 is not a regular file, not a settings file; give --config a file"}),
    testnames::caseName);

// What a person writes by hand: only what they want to change, in their words.
TEST(ConfigFile, AHandWrittenFileReadsQuietly) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    writeFile(path, "[bar]\nedge=top\n");
    LoadedConfig l = loadConfig(path);
    EXPECT_EQ(l.warnings, QStringList{});
    EXPECT_EQ(l.keptAs, "");
    BarConfig want;
    want.edge = DockEdge::Top;
    EXPECT_EQ(l.config, want);
    EXPECT_FALSE(QFileInfo::exists(path + ".bad"));
}

// A missing key is no fault, unlike a key with a bad value: no warning and no copy.
TEST(ConfigFile, MissingKeysTakeTheirDefaultsQuietly) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    writeFile(path, "[bar]\nclocks=2\nx=40\n[clock1]\nwidth=120\ndisplayType=1\nforeColor=4\n"
                    "[clock2]\nheight=33\n");
    LoadedConfig l = loadConfig(path);
    EXPECT_EQ(l.warnings, QStringList{});
    BarConfig want;
    want.clocks.resize(2);
    want.clocks[0].width = 120;
    // Clock 1 names displayType and foreColor, so the settings it leaves out come from
    // kPluginDefaults, with foreColor then set to 4. Clock 2 names only its height, so its
    // settings stay those of a plain ClockConfig.
    want.clocks[0].settings = kPluginDefaults;
    want.clocks[0].settings.foreColor = 4;
    want.clocks[1].height = 33;
    EXPECT_EQ(l.config, want) << "x without y: the window system places the bar";
}

// Both fields are checked for every line, so a line about edge must also leave alwaysOnTop at
// false, and a line about alwaysOnTop must leave the bar floating.
struct SpellingCase {
    const char* line;
    DockEdge edge;
    bool onTop;
};

void PrintTo(const SpellingCase& c, std::ostream* os) {
    *os << testnames::quoted(c.line);
}

class Spellings : public testing::TestWithParam<SpellingCase> {};

TEST_P(Spellings, ReadAsAPersonMeansThem) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    writeFile(path, QByteArray("[bar]\n") + GetParam().line + "\n");
    LoadedConfig l = loadConfig(path);
    EXPECT_EQ(l.warnings, QStringList{});
    EXPECT_EQ(l.config.edge, GetParam().edge);
    EXPECT_EQ(l.config.alwaysOnTop, GetParam().onTop);
}

INSTANTIATE_TEST_SUITE_P(Table, Spellings,
                         testing::Values(SpellingCase{"alwaysOnTop=1", DockEdge::Floating, true},
                                         SpellingCase{"alwaysOnTop=0", DockEdge::Floating, false},
                                         SpellingCase{"alwaysOnTop=TRUE", DockEdge::Floating, true},
                                         SpellingCase{"alwaysOnTop=False", DockEdge::Floating,
                                                      false},
                                         SpellingCase{"alwaysOnTop=yes", DockEdge::Floating, true},
                                         SpellingCase{"alwaysOnTop=No", DockEdge::Floating, false},
                                         SpellingCase{"alwaysOnTop=on", DockEdge::Floating, true},
                                         SpellingCase{"alwaysOnTop=OFF", DockEdge::Floating, false},
                                         SpellingCase{"edge=TOP", DockEdge::Top, false},
                                         SpellingCase{"edge=Bottom", DockEdge::Bottom, false},
                                         SpellingCase{"edge= left ", DockEdge::Left, false},
                                         SpellingCase{"edge=rIGHT", DockEdge::Right, false},
                                         SpellingCase{"edge=Floating", DockEdge::Floating, false}),
                         testnames::byField(&SpellingCase::line));

TEST(ConfigFile, NamesInAnyCaseQuotesCommentsAndWindowsLineEnds) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    // The loose forms are combined on purpose: a \r left on a value, a quote not removed or a
    // comment taken for a setting would each change the config or add a warning.
    writeFile(path, "; my bar\r\n[BAR]\r\n  Edge = \"left\"  \r\n# on top of the rest\r\n"
                    "AlwaysOnTop=Yes\r\n[Clock1]\r\nWIDTH=90\r\n");
    LoadedConfig l = loadConfig(path);
    EXPECT_EQ(l.warnings, QStringList{});
    BarConfig want;
    want.edge = DockEdge::Left;
    want.alwaysOnTop = true;
    want.clocks[0].width = 90;
    EXPECT_EQ(l.config, want);
}

// A line that is no setting is reported (the first, and how many more) and the
// rest of the file is read.
TEST(ConfigFile, ALineThatIsNoSettingIsReportedAndSkipped) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    const QByteArray text = "[bar]\nedge=top\nthis is a note\n[clock1\nwidth\n=5\nheight=20\n";
    writeFile(path, text);
    LoadedConfig l = loadConfig(path);
    EXPECT_EQ(l.warnings,
              (QStringList{"barhost: " + path +
                               ": line 4: '[clock1' has no ']': the keys after it are ignored up "
                               "to the next section",
                           "barhost: " + path +
                               ": line 3: 'this is a note' is not a setting, ignored (and 2 more "
                               "lines like it)",
                           "barhost: " + path + ": kept as " + path + ".bad"}));
    BarConfig want;
    want.edge = DockEdge::Top; // height=20 is nobody's: "[clock1" opened no group
    EXPECT_EQ(l.config, want);
    EXPECT_EQ(readFile(path + ".bad"), text);
}

// A header without its "]" hands its keys to no clock: not to the clock before
// it, whose settings would be overwritten, and clock 3 after the next good
// header is read as usual.
TEST(ConfigFile, AHeaderWithoutItsBracketGivesItsKeysToNoClock) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    // If the keys after the broken header went to the section before it, clock 1 would end up with
    // width 222 and Europe/Paris instead of 100 and Asia/Tokyo. Clock 2 is still counted by
    // clocks=3 and stays at its defaults.
    writeFile(path, "[bar]\nclocks=3\n[clock1]\nwidth=100\ntimeZone=Asia/Tokyo\n"
                    "[clock2\nwidth=222\ntimeZone=Europe/Paris\n[clock3]\nwidth=333\n");
    LoadedConfig l = loadConfig(path);
    ASSERT_EQ(l.config.clocks.size(), 3u);
    EXPECT_EQ(l.config.clocks[0].width, 100);
    EXPECT_EQ(l.config.clocks[0].timeZone, "Asia/Tokyo");
    EXPECT_EQ(l.config.clocks[1], ClockConfig{});
    EXPECT_EQ(l.config.clocks[2].width, 333);
    ASSERT_FALSE(l.warnings.isEmpty());
    EXPECT_EQ(l.warnings.front(), "barhost: " + path +
                                      ": line 6: '[clock2' has no ']': the keys after it are "
                                      "ignored up to the next section");
}

// Clocks taken away by a lower number keep their sections through a save and
// a load, and come back in their order when the number goes up.
TEST(ConfigFile, ClocksTakenAwayAreKeptInTheFile) {
    BarConfig c;
    c.clocks.resize(4);
    for (int i = 0; i < 4; ++i)
        c.clocks[i].width = 100 + i;
    c.clocks[3].timeZone = "Europe/Paris";
    c.clocks[3].label = "Paris office";
    c.clocks[3].settings = ClockSettings{1, 4, -1, 80, 2, 3, 0x18};
    // Taken before the count goes down, to compare all fields of the clock when it comes back.
    const ClockConfig fourth = c.clocks[3];
    // Widths 100 and 101 stay shown; 102 and 103 move to keptClocks.
    setShownClockCount(c, 2);
    ASSERT_EQ(c.clocks.size(), 2u);
    ASSERT_EQ(c.keptClocks.size(), 2u);
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    QString error;
    ASSERT_TRUE(saveConfig(path, c, &error)) << error.toStdString();
    const QByteArray text = readFile(path);
    // The count tells only how many clocks are shown. Sections above it are still written, and the
    // load takes them as kept clocks without a warning.
    EXPECT_TRUE(text.contains("clocks=2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[clock4]\n")) << text.toStdString();
    LoadedConfig l = loadConfig(path);
    EXPECT_TRUE(l.warnings.isEmpty()) << l.warnings.join("\n").toStdString();
    EXPECT_EQ(l.config, c);
    // Going up by one takes the front of the kept clocks, width 102, and not the one with the most
    // settings.
    setShownClockCount(l.config, 3);
    EXPECT_EQ(l.config.clocks[2].width, 102);
    setShownClockCount(l.config, 4);
    EXPECT_EQ(l.config.clocks[3], fourth);
    EXPECT_TRUE(l.config.keptClocks.empty());
}

// A clock's name goes through the file as it was typed, whatever its characters.
TEST(ConfigFile, LabelsKeepTheirText) {
    BarConfig c;
    c.clocks.resize(3);
    // The quotes, the comma and the leading semicolon below all have a meaning in a settings file,
    // so the save has to mark them for the load to give them back. Runs of spaces are left out
    // here because the reader joins them.
    c.clocks[0].label = QString::fromUtf8("Büro, \"oben\" — 東京");
    c.clocks[1].label = "; not a comment";
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    QString error;
    ASSERT_TRUE(saveConfig(path, c, &error)) << error.toStdString();
    LoadedConfig l = loadConfig(path);
    EXPECT_TRUE(l.warnings.isEmpty()) << l.warnings.join("\n").toStdString();
    EXPECT_EQ(l.config, c);
}

// A label is one line of a caption: spaces run together, and a long one is cut with a word.
TEST(ConfigFile, ALongLabelIsCut) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    // The 45 letters are five over the limit of 40. The first label only has its spaces tidied,
    // and the first warning is already the one about clock 2.
    writeFile(path, "[bar]\nclocks=2\n[clock1]\nlabel=  Home   office \n[clock2]\nlabel=" +
                        QByteArray(45, 'x') + "\n");
    LoadedConfig l = loadConfig(path);
    EXPECT_EQ(l.config.clocks[0].label, "Home office");
    EXPECT_EQ(l.config.clocks[1].label, QString(40, 'x'));
    EXPECT_EQ(l.warnings.front(),
              "barhost: " + path + ": key 'clock2/label': label longer than 40 characters, cut");
}

// A clock's width doubles as its identity: the four start as 1 to 4, so the lists show which clock
// went where and in what order. 400 is the default width and marks a clock newly made.
struct CountStep {
    const char* name;
    std::vector<int> counts; // shown one after the other, from four clocks 1..4
    std::vector<LONG> shown; // the widths shown afterwards
    std::vector<LONG> kept;  // the widths kept afterwards
};

class ShownCounts : public testing::TestWithParam<CountStep> {};

TEST_P(ShownCounts, KeepWhatIsTakenAway) {
    BarConfig c;
    c.clocks.resize(4);
    for (int i = 0; i < 4; ++i)
        c.clocks[i].width = i + 1;
    for (int n : GetParam().counts)
        setShownClockCount(c, n);
    std::vector<LONG> shown, kept;
    for (const ClockConfig& k : c.clocks)
        shown.push_back(k.width);
    for (const ClockConfig& k : c.keptClocks)
        kept.push_back(k.width);
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(kept, GetParam().kept);
}

// For "up_past_the_kept", 2 leaves 1 and 2 shown and keeps 3 and 4; 6 then brings those two back
// and adds two new ones. "down_to_one_and_up_one" keeps 2, 3 and 4 and returns 2 first, so clocks
// go to and come from the front of the kept list. Counts outside 1 to 8 are brought to the nearest
// end: 0 shows one clock, and 99 shows eight, four of them new.
INSTANTIATE_TEST_SUITE_P(
    Steps, ShownCounts,
    testing::Values(CountStep{"down_one_and_up", {3, 4}, {1, 2, 3, 4}, {}},
                    CountStep{"down_two", {2}, {1, 2}, {3, 4}},
                    CountStep{"down_to_one_and_up_one", {1, 2}, {1, 2}, {3, 4}},
                    CountStep{"up_past_the_kept", {2, 6}, {1, 2, 3, 4, 400, 400}, {}},
                    CountStep{"below_the_least", {0}, {1}, {2, 3, 4}},
                    CountStep{"past_the_most", {99}, {1, 2, 3, 4, 400, 400, 400, 400}, {}}),
    testnames::caseName);

// The same bytes read the same however often they are read in one process.
TEST(ConfigFile, TheSameBytesReadTheSameEveryTime) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    // Two faults at once: a header without its bracket and a last line without a line end. The
    // good section between them must still be read.
    writeFile(path, "[baop\n[clock1]\nwidth=200\nback");
    LoadedConfig first = loadConfig(path);
    LoadedConfig second = loadConfig(path);
    EXPECT_EQ(first.config, second.config);
    EXPECT_EQ(first.config.clocks[0].width, 200);
    // Only the number of warnings is compared, because the second load finds the copy made by the
    // first and words its last warning differently.
    EXPECT_EQ(first.warnings.size(), second.warnings.size());
    EXPECT_EQ(first.warnings[1], "barhost: " + path +
                                     ": line 1: '[baop' has no ']': the keys after it are ignored "
                                     "up to the next section");
}

// A file that stays as it is (a picture run never rewrites it) is copied once,
// not again at every run; another faulty content gets a copy of its own.
TEST(ConfigFile, ABadCopyIsMadeOnceForOneContent) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    writeFile(path, "[bar]\nclocks=x\n");
    EXPECT_EQ(loadConfig(path).keptAs, path + ".bad");
    LoadedConfig again = loadConfig(path);
    // The name is reported again although nothing new was written; the warning below tells the two
    // cases apart by "kept before as".
    EXPECT_EQ(again.keptAs, path + ".bad");
    EXPECT_EQ(again.warnings.last(), "barhost: " + path + ": kept before as " + path + ".bad");
    // This content is as long as the first, so telling them apart takes a comparison of the bytes,
    // not of the size.
    writeFile(path, "[bar]\nclocks=y\n");
    EXPECT_EQ(loadConfig(path).keptAs, path + ".bad.1");
    // The match is looked for among all the copies, not just the newest, so the first content
    // finds .bad again although .bad.1 came later.
    writeFile(path, "[bar]\nclocks=x\n");
    EXPECT_EQ(loadConfig(path).keptAs, path + ".bad") << "the first content's copy";
    // Sorted by name, so that the comparison with a fixed list does not depend on the order the
    // file system gives.
    QStringList names = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, (QStringList{"barhost.conf", "barhost.conf.bad", "barhost.conf.bad.1"}));
    EXPECT_EQ(readFile(path + ".bad"), "[bar]\nclocks=x\n");
    EXPECT_EQ(readFile(path + ".bad.1"), "[bar]\nclocks=y\n");
}

TEST(ConfigFile, SaveFailsCleanlyWhenTheFolderCannotBeMade) {
    QTemporaryDir dir;
    // A regular file stands where the save needs a folder. This fails for root too, which a folder
    // without write permission would not.
    writeFile(dir.filePath("blocker"), "x");
    QString error;
    EXPECT_FALSE(saveConfig(dir.filePath("blocker/barhost.conf"), sample(), &error));
    EXPECT_TRUE(error.contains("blocker")) << error.toStdString();
}

// Both folders are passed in, so no environment variable has to be set. The first is used only if
// it is an absolute path; when it is empty or relative, .config in the home folder takes its
// place.
TEST(ConfigFile, DefaultPath) {
    EXPECT_EQ(defaultConfigPath("/x/cfg", "/home/u"), "/x/cfg/barhost/barhost.conf");
    EXPECT_EQ(defaultConfigPath("", "/home/u"), "/home/u/.config/barhost/barhost.conf");
    EXPECT_EQ(defaultConfigPath("relative", "/home/u"), "/home/u/.config/barhost/barhost.conf");
}

} // namespace
