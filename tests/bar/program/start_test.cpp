// The ways a bar refuses to start, each with one line and its exit status,
// and with nothing on disk touched: the real program, standard input not a
// terminal.
#include "support/case_names.h"
#include "support/qt_printers.h"
#include "support/run_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

const std::string kBarhost = BARHOST_PATH;
const std::string kPlugin = SEGCLOCK_PATH;

struct StartCase {
    const char* name;
    std::vector<std::string> env;
    std::function<std::string(const QString& dir)> config; // the --config to give
    std::vector<std::string> extra;                        // more arguments
    int exitCode;
    std::string err; // "%c" stands for the --config path
};

using testnames::PrintTo; // a case prints as its own words

class Refused : public testing::TestWithParam<StartCase> {};

std::string withConfig(std::string text, const std::string& config) {
    if (auto at = text.find("%c"); at != std::string::npos) text.replace(at, 2, config);
    return text;
}

TEST_P(Refused, OneLineAndNothingTouched) {
    const StartCase& c = GetParam();
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("folder");
    QFile keep(dir.filePath("folder/letter.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();
    const std::string config = c.config(dir.path());
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System);
    std::vector<std::string> args{"--plugin", kPlugin, "--config", config};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ProgramResult r = runProgram(kBarhost, args, c.env, 20);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.err, withConfig(c.err, config) + "\n");
    EXPECT_EQ(r.out, "");
    // A lock may be left (it is only a file; the kernel dropped the lock itself).
    QStringList after = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System);
    after.removeIf([](const QString& name) { return name.endsWith(".lock"); });
    EXPECT_EQ(after, before);
    EXPECT_EQ(QDir(dir.filePath("folder")).entryList(QDir::Files), QStringList{"letter.txt"});
}

std::string in(const QString& dir, const char* name) {
    return (dir + "/" + name).toStdString();
}

const std::vector<std::string> kOffscreen{"QT_QPA_PLATFORM=offscreen"};
const std::vector<std::string> kNoDisplay{"DISPLAY=:999", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};

INSTANTIATE_TEST_SUITE_P(
    Table, Refused,
    testing::Values(
        // A stale DISPLAY (an X server restarted, ssh without forwarding).
        StartCase{"DisplayThatCannotBeOpened",
                  kNoDisplay,
                  [](const QString& d) { return in(d, "a.conf"); },
                  {},
                  1,
                  "barhost: cannot open the display ':999'; run barhost --tty to show the bar "
                  "in a terminal"},
        // Qt itself fails to start (here: a platform that does not exist).
        StartCase{"PlatformThatCannotStart",
                  {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=nosuchplatform"},
                  [](const QString& d) { return in(d, "a.conf"); },
                  {},
                  1,
                  "barhost: cannot open the Qt platform 'nosuchplatform'; run barhost --tty to "
                  "show the bar in a terminal"},
        StartCase{"TtyWithoutATerminal",
                  kOffscreen,
                  [](const QString& d) { return in(d, "a.conf"); },
                  {"--tty"},
                  1,
                  "barhost: --tty needs a terminal on standard input and output"},
        StartCase{"ConfigIsAFolder",
                  kOffscreen,
                  [](const QString& d) { return in(d, "folder"); },
                  {},
                  2,
                  "barhost: %c is a folder, not a settings file; give --config a file"},
        StartCase{"ConfigIsALinkToAFolder",
                  kOffscreen,
                  [](const QString& d) {
                      QFile::link(d + "/folder", d + "/link");
                      return in(d, "link");
                  },
                  {},
                  2,
                  "barhost: %c is a folder, not a settings file; give --config a file"},
        StartCase{"ConfigIsADevice",
                  kOffscreen,
                  [](const QString&) { return std::string("/dev/null"); },
                  {},
                  2,
                  "barhost: %c is not a regular file, not a settings file; give --config a "
                  "file"},
        // Opening a fifo to read would wait for a writer for ever.
        StartCase{"ConfigIsAFifo",
                  kOffscreen,
                  [](const QString& d) {
                      ::mkfifo(QFile::encodeName(d + "/fifo").constData(), 0600);
                      return in(d, "fifo");
                  },
                  {},
                  2,
                  "barhost: %c is not a regular file, not a settings file; give --config a "
                  "file"}),
    testnames::caseName);

} // namespace
