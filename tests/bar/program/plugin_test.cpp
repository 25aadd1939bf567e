// A wrong --plugin is heard about before the bar takes its settings: with the
// settings file's lock held (here by the test itself, as a running bar holds
// it) the refusal names the plug-in, not the bar that runs, with exit status 2.
#include "instance_lock.h"
#include "support/case_names.h"
#include "support/run_program.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kBarhost = BARHOST_PATH;
const std::string kPmLibrary = PM_LIBRARY_PATH; // a shared library, but no plug-in

struct PluginCase {
    const char* name;
    std::function<std::string(const QString& dir)> plugin; // the --plugin to give
    std::string why;                                       // after "cannot load plug-in <path>: "
};

using testnames::PrintTo;

class BadPlugin : public testing::TestWithParam<PluginCase> {};

TEST_P(BadPlugin, IsToldBeforeTheLock) {
    const PluginCase& c = GetParam();
    QTemporaryDir dir;
    const QString config = dir.filePath("barhost.conf");
    barhost::InstanceLock held;
    ASSERT_EQ(held.take(config), barhost::InstanceLock::Outcome::Taken);
    const std::string plugin = c.plugin(dir.path());
    ProgramResult r = runProgram(kBarhost, {"--plugin", plugin, "--config", config.toStdString()},
                                 {"QT_QPA_PLATFORM=offscreen"}, 20);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.err, "barhost: cannot load plug-in " + plugin + ": " + c.why + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(QFile::exists(config)) << "nothing saved";
}

std::string made(const QString& dir, const char* name, const QByteArray& content) {
    QFile f(dir + "/" + name);
    if (!f.open(QIODevice::WriteOnly)) return "(not made)";
    f.write(content);
    return f.fileName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadPlugin,
    testing::Values(
        PluginCase{"Missing", [](const QString&) { return std::string("/nonexistent.so"); },
                   "No such file or directory"},
        PluginCase{"InAMissingFolder",
                   [](const QString& d) { return (d + "/none/libsegclock.so").toStdString(); },
                   "No such file or directory"},
        PluginCase{"AFolder", [](const QString& d) { return d.toStdString(); }, "it is a folder"},
        PluginCase{"ADevice", [](const QString&) { return std::string("/dev/null"); },
                   "it is not a regular file"},
        // Opening a fifo to read would wait for a writer for ever.
        PluginCase{"AFifo",
                   [](const QString& d) {
                       ::mkfifo(QFile::encodeName(d + "/fifo.so").constData(), 0600);
                       return (d + "/fifo.so").toStdString();
                   },
                   "it is not a regular file"},
        PluginCase{"AnEmptyFile", [](const QString& d) { return made(d, "empty.so", ""); },
                   "it is not a shared library"},
        PluginCase{"AText", [](const QString& d) { return made(d, "text.so", "hello\n"); },
                   "it is not a shared library"},
        // An ELF object, but one to link, not to load.
        PluginCase{"ARelocatableObject",
                   [](const QString& d) {
                       QByteArray head(64, '\0');
                       head.replace(0, 6,
                                    "\x7f"
                                    "ELF\x02\x01");
                       head[16] = 1; // ET_REL
                       return made(d, "object.o", head);
                   },
                   "it is not a shared library"},
        PluginCase{"ALibraryThatIsNoPlugin", [](const QString&) { return kPmLibrary; },
                   "no REGISTERPLUGINPROC entry point (error 127)"}),
    testnames::caseName);

// The plug-in is fine: the lock is what refuses, as before.
TEST(GoodPlugin, BesideARunningBarIsRefusedByTheLock) {
    QTemporaryDir dir;
    const QString config = dir.filePath("barhost.conf");
    barhost::InstanceLock held;
    ASSERT_EQ(held.take(config), barhost::InstanceLock::Outcome::Taken);
    ProgramResult r =
        runProgram(kBarhost, {"--plugin", SEGCLOCK_PATH, "--config", config.toStdString()},
                   {"QT_QPA_PLATFORM=offscreen"}, 20);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "barhost: a bar already runs with " + config.toStdString() + " (process " +
                         std::to_string(::getpid()) + ")\n");
}

} // namespace
