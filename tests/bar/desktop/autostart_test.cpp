// The session's autostart entry: where it goes, what it holds, and that only
// our own file is ever replaced or removed.
#include "autostart.h"
#include "support/autostart_printers.h"
#include "support/case_names.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace barhost;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that can't be opened reads as empty, so a comparison with the expected text fails
    // rather than the helper.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ArgCase {
    const char* arg;
    const char* inFile; // as the Exec line holds it
};

// GoogleTest finds this by the argument's type and shows the case by its input alone.
void PrintTo(const ArgCase& c, std::ostream* os) {
    *os << testnames::quoted(c.arg);
}

class ExecArgument : public testing::TestWithParam<ArgCase> {};

TEST_P(ExecArgument, QuotedAndEscaped) {
    // The input is decoded from UTF-8 and the result encoded back, so the row with the umlaut also
    // checks that such letters pass unchanged.
    EXPECT_EQ(execArgument(QString::fromUtf8(GetParam().arg)).toStdString(), GetParam().inFile);
}

// Two layers of escaping meet here. Quoting puts a backslash before a quote, backtick, dollar sign
// or backslash, and the entry's string rules then double each backslash: a quote ends up behind
// two, and a single backslash becomes four. A percent sign is doubled, as it would otherwise start
// a field code. Tab and newline become the letters \t and \n behind one backslash, while
// characters such as ; and & need only the surrounding quotes.
INSTANTIATE_TEST_SUITE_P(Table, ExecArgument,
                         testing::Values(ArgCase{"/usr/bin/barhost", R"("/usr/bin/barhost")"},
                                         ArgCase{"/home/a b/bar host", R"("/home/a b/bar host")"},
                                         ArgCase{R"(/x/"q")", R"("/x/\\"q\\"")"},
                                         ArgCase{"/x/$HOME/`id`", R"("/x/\\$HOME/\\`id\\`")"},
                                         ArgCase{R"(/x\y)", R"("/x\\\\y")"},
                                         ArgCase{"/x/100%/%f", R"("/x/100%%/%%f")"},
                                         ArgCase{"/x/it's;&|<>*?#()~", R"("/x/it's;&|<>*?#()~")"},
                                         ArgCase{"/x/tab\there\nline", R"("/x/tab\there\nline")"},
                                         ArgCase{"/x/Zürich", R"("/x/Zürich")"}),
                         testnames::byField(&ArgCase::arg));

TEST(Autostart, TheEntryForTheDefaultSettings) {
    // With neither settings file nor plugin named, Exec carries no options and the settings line
    // gives the default path under the configuration folder.
    AutostartEntry e = autostartEntry("/home/u/.cfg", "/home/u", "/opt/bar host/bin/barhost",
                                      QString(), QString());
    EXPECT_EQ(e.path, "/home/u/.cfg/autostart/barhost.desktop");
    // The space in the program's path shows the difference between the two keys: Exec is a command
    // line and needs the quotes, TryExec is a plain path and has none.
    EXPECT_EQ(e.text.toStdString(), "[Desktop Entry]\n"
                                    "Type=Application\n"
                                    "Name=BarHost\n"
                                    "Comment=A seven-segment clock bar, started with the session\n"
                                    "Exec=\"/opt/bar host/bin/barhost\"\n"
                                    "TryExec=/opt/bar host/bin/barhost\n"
                                    "Terminal=false\n"
                                    "X-BarHost-Settings=/home/u/.cfg/barhost/barhost.conf\n");
}

TEST(Autostart, AnotherSettingsFileHasAnEntryOfItsOwn) {
    // An empty configuration folder falls back to .config under the home folder.
    AutostartEntry e = autostartEntry("", "/home/u", "/usr/bin/barhost", "/srv/my \"bar\".conf",
                                      "/usr/lib/libsegclock.so");
    EXPECT_TRUE(e.path.startsWith("/home/u/.config/autostart/barhost-")) << e.path.toStdString();
    EXPECT_TRUE(e.path.endsWith(".desktop"));
    // Only the length is compared: the twelve characters after the dash depend on the settings
    // path, and those written here merely fill the space.
    EXPECT_EQ(e.path.size(),
              QString("/home/u/.config/autostart/barhost-123456789abc.desktop").size());
    // Read through the C++ escapes, each quote in the settings path has two backslashes before it
    // in the file.
    EXPECT_TRUE(
        e.text.contains("\nExec=\"/usr/bin/barhost\" --config \"/srv/my \\\\\"bar\\\\\".conf\" "
                        "--plugin \"/usr/lib/libsegclock.so\"\n"))
        << e.text.toStdString();
    // Two settings files, two entries; the same file, the same entry.
    EXPECT_NE(e.path,
              autostartEntry("", "/home/u", "/usr/bin/barhost", "/srv/other.conf", "").path);
    // The first entry named a plugin and this one does not, so the plugin has no part in the
    // entry's name.
    EXPECT_EQ(e.path,
              autostartEntry("", "/home/u", "/usr/bin/barhost", "/srv/my \"bar\".conf", "").path);
}

TEST(Autostart, RelativePathsAreMadeAbsolute) {
    AutostartEntry e = autostartEntry("", "/home/u", "/usr/bin/barhost", "rel.conf", "");
    const QString abs = QDir::current().absoluteFilePath("rel.conf");
    // The expected text goes through execArgument too, so the test holds wherever it is run, even
    // in a folder whose name needs escaping.
    EXPECT_TRUE(e.text.contains(("--config " + execArgument(abs)).toUtf8()))
        << e.text.toStdString();
}

// Takes one entry through its whole life on disk, in a temporary home: off, on, on again, off, and
// off again. Each step relies on the file the one before it left.
TEST(Autostart, WrittenAndRemoved) {
    QTemporaryDir home;
    AutostartEntry e =
        autostartEntry(home.filePath("cfg"), home.path(), "/usr/bin/barhost", QString(), QString());
    // At this point not even the autostart folder exists, and that counts as off, not as an error.
    EXPECT_EQ(autostartState(e), AutostartState::Off);
    QString error;
    ASSERT_TRUE(enableAutostart(e, &error)) << error.toStdString(); // the folder is made
    EXPECT_EQ(readFile(e.path), e.text);
    EXPECT_EQ(autostartState(e), AutostartState::On);
    ASSERT_TRUE(enableAutostart(e, &error)); // again: the same file
    // The exact list also shows that writing twice leaves no temporary or backup file behind.
    EXPECT_EQ(QDir(home.filePath("cfg/autostart")).entryList(QDir::Files),
              QStringList{"barhost.desktop"});
    // Another entry in the folder is none of ours.
    QFile other(home.filePath("cfg/autostart/other.desktop"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[Desktop Entry]\nExec=other\n");
    other.close();
    ASSERT_TRUE(disableAutostart(e, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(e.path));
    EXPECT_TRUE(QFile::exists(other.fileName()));
    // The folder outlives the entry, since other programs keep theirs in it.
    EXPECT_TRUE(QDir(home.filePath("cfg/autostart")).exists());
    ASSERT_TRUE(disableAutostart(e, &error)); // nothing there: nothing to do
}

// A file of that name that barhost did not write stays as it is.
TEST(Autostart, AForeignFileIsLeftAlone) {
    QTemporaryDir home;
    AutostartEntry e =
        autostartEntry(home.path(), home.path(), "/usr/bin/barhost", QString(), QString());
    // Made by hand, because the foreign file has to be there before enableAutostart is ever
    // called.
    ASSERT_TRUE(QDir().mkpath(home.filePath("autostart")));
    QFile mine(e.path);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    // This entry has the expected name and even starts barhost, yet counts as foreign: neither of
    // the two is enough to make it ours.
    mine.write("[Desktop Entry]\nExec=barhost --tty\n");
    mine.close();
    EXPECT_EQ(autostartState(e), AutostartState::Foreign);
    QString error;
    // Both directions must refuse, each with its own message: removing would lose the user's file,
    // and enabling would overwrite it.
    EXPECT_FALSE(disableAutostart(e, &error));
    EXPECT_EQ(error, e.path + " was not written by barhost; left as it is");
    EXPECT_FALSE(enableAutostart(e, &error));
    EXPECT_EQ(error, e.path + " is there already and was not written by barhost; left as it is");
    // Compared in full after both refusals, so a partial write would show as well.
    EXPECT_EQ(readFile(e.path), "[Desktop Entry]\nExec=barhost --tty\n");
    // A folder in its place is not ours either.
    ASSERT_TRUE(QFile::remove(e.path));
    // The path is free again only because the file was removed just before; mkpath can't make a
    // folder where a file stands.
    ASSERT_TRUE(QDir().mkpath(e.path));
    EXPECT_EQ(autostartState(e), AutostartState::Foreign);
    EXPECT_FALSE(disableAutostart(e, &error));
    EXPECT_TRUE(QDir(e.path).exists());
}

} // namespace
