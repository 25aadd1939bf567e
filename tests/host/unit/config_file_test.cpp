/*
 * Runs loadConfig, saveConfig and defaultConfigPath against real files, with a temporary folder of
 * its own for each test that touches the disk. Most tests write a text, load it and compare the
 * three parts of the result: the config, the warnings, and the name under which a faulty file was
 * kept. The tests of damaged input start from one good text and change or cut it, so that the
 * warnings can be tied to that one change. Nothing mutable is shared between tests, so they can
 * run in any order.
 */
#include "host/config_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace barhost;

namespace {

// Returns void because the ASSERT macros need it. A failed open ends only this helper, not the
// test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened and an empty file both give an empty array, so comparing with
// non-empty text also proves that the file exists.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Uses negative coordinates and colours, two clocks, and an appearance with all 32 bits set, so
// that a save that lost a sign or the top bit would show up. The second clock keeps its default
// width and height.
BarConfig sample() {
    BarConfig c;
    c.clocks.resize(2);
    c.clocks[0].width = 300;
    c.clocks[0].height = 50;
    // The order of the initializers is displayType, backColor, foreColor, scalePercent, the two
    // alignments, appearance.
    c.clocks[0].settings = ClockSettings{1, -2, 4, 80, 2, 3, 0x18};
    c.clocks[1].settings = ClockSettings{2, 15, -1, 100, 1, 1, 0xFFFFFFFFu};
    c.edge = DockEdge::Bottom;
    c.alwaysOnTop = true;
    c.hasPosition = true;
    c.x = -20;
    c.y = 700;
    return c;
}

// The file as a complete save writes it; tests change one line.
const char* kGood = "[bar]\nclocks=1\nedge=top\nalwaysOnTop=false\nx=5\ny=6\n"
                    "[clock1]\nwidth=200\nheight=30\ndisplayType=1\nbackColor=3\nforeColor=-1\n"
                    "scalePercent=90\nhAlign=2\nvAlign=2\nappearance=63\n";

// A missing file is no fault: no warning, and nothing kept aside. The literal sizes are checked as
// well, because a comparison with BarConfig{} alone would still pass if the defaults changed.
TEST(ConfigFile, MissingFileGivesDefaultsQuietly) {
    QTemporaryDir dir;
    LoadedConfig l = loadConfig(dir.filePath("none.conf"));
    EXPECT_EQ(l.config, BarConfig{});
    EXPECT_TRUE(l.warnings.isEmpty());
    EXPECT_TRUE(l.keptAs.isEmpty());
    ASSERT_EQ(l.config.clocks.size(), 1u);
    EXPECT_EQ(l.config.clocks[0].width, 400);
    EXPECT_EQ(l.config.clocks[0].height, 60);
    EXPECT_EQ(l.config.clocks[0].settings.displayType, 0);
}

// Covers writer and reader together: the values must survive the trip through text, and a file
// just saved must load without a single warning.
TEST(ConfigFile, SaveThenLoadGivesTheSameConfig) {
    QTemporaryDir dir;
    QString path = dir.filePath("sub/folder/barhost.conf"); // folders made on save
    QString error;
    ASSERT_TRUE(saveConfig(path, sample(), &error)) << error.toStdString();
    LoadedConfig l = loadConfig(path);
    EXPECT_TRUE(l.warnings.isEmpty()) << l.warnings.join("\n").toStdString();
    EXPECT_EQ(l.config, sample());
    // Nothing but the file is left in the folder: the temporary was renamed.
    EXPECT_EQ(QDir(dir.filePath("sub/folder")).entryList(QDir::Files), QStringList{"barhost.conf"});
}

TEST(ConfigFile, GoodFileReadsEveryKey) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    writeFile(path, kGood);
    LoadedConfig l = loadConfig(path);
    EXPECT_TRUE(l.warnings.isEmpty()) << l.warnings.join("\n").toStdString();
    // A default BarConfig already holds one clock, so clocks[0] can be assigned without a resize.
    BarConfig want;
    want.edge = DockEdge::Top;
    want.hasPosition = true;
    want.x = 5;
    want.y = 6;
    want.clocks[0] = ClockConfig{200, 30, ClockSettings{1, 3, -1, 90, 2, 2, 63}};
    EXPECT_EQ(l.config, want);
    // A file without faults stays where it is; only a faulty one gets a .bad copy.
    EXPECT_FALSE(QFile::exists(path + ".bad"));
}

// One row of the table: a single edit of kGood, the section/key name that must be reported, and a
// test of the value used instead.
struct BadCase {
    const char* from; // line of kGood to replace
    const char* to;
    const char* key; // the key the warning names
    std::function<bool(const BarConfig&)> check;
};

class BadValues : public testing::TestWithParam<BadCase> {};

TEST_P(BadValues, WarnDefaultAndKeepTheFile) {
    const BadCase& c = GetParam();
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    QByteArray text(kGood);
    // Without this check, a row whose text no longer occurs in kGood would leave the file good and
    // fail further down with a misleading message.
    ASSERT_TRUE(text.contains(c.from));
    // QByteArray::replace changes every occurrence, so a row's text must occur just once in kGood.
    text.replace(c.from, c.to);
    writeFile(path, text);
    LoadedConfig l = loadConfig(path);
    // The key's warning comes first and the "kept as" line last; two entries are needed for these
    // to be different lines.
    ASSERT_GE(l.warnings.size(), 2);
    EXPECT_TRUE(l.warnings[0].startsWith("barhost: " + path + ": key '" + c.key + "'"))
        << l.warnings[0].toStdString();
    EXPECT_EQ(l.warnings.last(), "barhost: " + path + ": kept as " + path + ".bad");
    EXPECT_EQ(l.keptAs, path + ".bad");
    // The kept copy must match the faulty text byte for byte, so that a user's edits can be
    // recovered.
    EXPECT_EQ(readFile(path + ".bad"), text);
    EXPECT_TRUE(c.check(l.config));
}

// Covers counts and sizes out of range, words where numbers belong, and a key that is absent: the
// scalePercent row removes its whole line, which is reported like a bad value. 4294967296 is 2^32,
// one more than 32 bits can hold. A bad x drops the position as a whole, although y=6 is good.
INSTANTIATE_TEST_SUITE_P(
    Table, BadValues,
    testing::Values(
        BadCase{"clocks=1", "clocks=9", "bar/clocks",
                [](const BarConfig& c) { return c.clocks.size() == 1; }},
        BadCase{"clocks=1", "clocks=0", "bar/clocks",
                [](const BarConfig& c) { return c.clocks.size() == 1; }},
        BadCase{"edge=top", "edge=middle", "bar/edge",
                [](const BarConfig& c) { return c.edge == DockEdge::Floating; }},
        BadCase{"alwaysOnTop=false", "alwaysOnTop=yes", "bar/alwaysOnTop",
                [](const BarConfig& c) { return !c.alwaysOnTop; }},
        BadCase{"x=5", "x=five", "bar/x", [](const BarConfig& c) { return !c.hasPosition; }},
        BadCase{"width=200", "width=0", "clock1/width",
                [](const BarConfig& c) { return c.clocks[0].width == 400; }},
        BadCase{"height=30", "height=16385", "clock1/height",
                [](const BarConfig& c) { return c.clocks[0].height == 60; }},
        BadCase{"backColor=3", "backColor=red", "clock1/backColor",
                [](const BarConfig& c) {
                    // Only the faulty key falls back, here to 15; its neighbours keep -1 and 90
                    // from the file.
                    return c.clocks[0].settings.backColor == 15 &&
                           c.clocks[0].settings.foreColor == -1 &&
                           c.clocks[0].settings.scalePercent == 90;
                }},
        BadCase{"appearance=63", "appearance=4294967296", "clock1/appearance",
                [](const BarConfig& c) { return c.clocks[0].settings.appearance == 0x3Fu; }},
        BadCase{"scalePercent=90\n", "", "clock1/scalePercent",
                [](const BarConfig& c) { return c.clocks[0].settings.scalePercent == 100; }},
        BadCase{"displayType=1", "displayType=x", "clock1/displayType",
                [](const BarConfig& c) { return c.clocks[0].settings.displayType == 0; }}));

TEST(ConfigFile, TornFileIsReportedAndKept) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    // Six characters of the key survive, so the file ends in "backCo" with no value and no
    // newline.
    QByteArray torn = QByteArray(kGood).left(QByteArray(kGood).indexOf("backColor=3") + 6);
    writeFile(path, torn);
    LoadedConfig l = loadConfig(path);
    ASSERT_FALSE(l.warnings.isEmpty());
    EXPECT_EQ(l.warnings[0], "barhost: " + path + ": the last line is cut short");
    EXPECT_TRUE(l.warnings.join("\n").contains("key 'clock1/backColor'"));
    EXPECT_EQ(l.keptAs, path + ".bad");
    EXPECT_EQ(readFile(path + ".bad"), torn);
    // What was read before the cut is kept.
    EXPECT_EQ(l.config.edge, DockEdge::Top);
    // 200 comes from the file, as the default width is 400.
    EXPECT_EQ(l.config.clocks[0].width, 200);
}

TEST(ConfigFile, AnEarlierBadCopyIsNeverOverwritten) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    writeFile(path + ".bad", "first");
    writeFile(path + ".bad.1", "second");
    writeFile(path, "[bar]\nclocks=x\n");
    LoadedConfig l = loadConfig(path);
    // .bad and .bad.1 are taken, so the next free name is .bad.2.
    EXPECT_EQ(l.keptAs, path + ".bad.2");
    EXPECT_EQ(readFile(path + ".bad"), "first");
    EXPECT_EQ(readFile(path + ".bad.1"), "second");
    EXPECT_EQ(readFile(path + ".bad.2"), "[bar]\nclocks=x\n");
}

TEST(ConfigFile, UnreadableFileGivesDefaultsAndIsMovedAside) {
    QTemporaryDir dir;
    QString path = dir.filePath("barhost.conf");
    // Opening a folder as a file fails for any user, whereas removed permission bits would not
    // stop root.
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file should be: open fails
    LoadedConfig l = loadConfig(path);
    EXPECT_EQ(l.config, BarConfig{});
    ASSERT_FALSE(l.warnings.isEmpty());
    EXPECT_TRUE(l.warnings[0].startsWith("barhost: " + path + ": cannot be read"))
        << l.warnings[0].toStdString();
    EXPECT_EQ(l.keptAs, path + ".bad");
    // The folder itself was renamed, so what now stands under the .bad name is still a folder.
    EXPECT_TRUE(QFileInfo(path + ".bad").isDir());
}

// "blocker" is a regular file, so no folder of that name can be made for the config; the error
// text must name it.
TEST(ConfigFile, SaveFailsCleanlyWhenTheFolderCannotBeMade) {
    QTemporaryDir dir;
    writeFile(dir.filePath("blocker"), "x");
    QString error;
    EXPECT_FALSE(saveConfig(dir.filePath("blocker/barhost.conf"), sample(), &error));
    EXPECT_TRUE(error.contains("blocker")) << error.toStdString();
}

// Only an absolute first argument is used. An empty or relative one falls back to .config under
// the home folder.
TEST(ConfigFile, DefaultPath) {
    EXPECT_EQ(defaultConfigPath("/x/cfg", "/home/u"), "/x/cfg/barhost/barhost.conf");
    EXPECT_EQ(defaultConfigPath("", "/home/u"), "/home/u/.config/barhost/barhost.conf");
    EXPECT_EQ(defaultConfigPath("relative", "/home/u"), "/home/u/.config/barhost/barhost.conf");
}

} // namespace
