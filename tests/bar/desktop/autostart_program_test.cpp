// The session's autostart entry through the real program: the command line
// that turns it on and off.
#include "support/run_program.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const std::string kBarhost = BARHOST_PATH;

// barhost --autostart on|off writes and removes the session's entry for the
// bar on these settings, and only that file.
TEST(Program, AutostartOnAndOff) {
    QTemporaryDir home;
    const std::string cfg = home.filePath("cfg").toStdString();
    const std::string settings = home.filePath("my bar's \"1\".conf").toStdString();
    const std::vector<std::string> env = {"HOME=" + home.path().toStdString(),
                                          "XDG_CONFIG_HOME=" + cfg};
    ProgramResult on = runProgram(kBarhost, {"--autostart", "on", "--config", settings}, env);
    ASSERT_EQ(on.exitCode, 0) << on.err;
    QDir autostart(QString::fromStdString(cfg + "/autostart"));
    const QStringList entries = autostart.entryList(QDir::Files);
    ASSERT_EQ(entries.size(), 1);
    const std::string path = autostart.filePath(entries[0]).toStdString();
    EXPECT_EQ(on.out, "barhost: the bar starts with the session (" + path + ")\n");
    const std::string text = readWholeFile(path);
    EXPECT_NE(text.find("\nExec=\"" + kBarhost + "\" --config \"" + home.path().toStdString() +
                        "/my bar's \\\\\"1\\\\\".conf\"\n"),
              std::string::npos)
        << text;
    ProgramResult off = runProgram(kBarhost, {"--autostart", "off", "--config", settings}, env);
    ASSERT_EQ(off.exitCode, 0) << off.err;
    EXPECT_EQ(off.out, "barhost: the bar no longer starts with the session\n");
    EXPECT_TRUE(autostart.entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(autostart.exists());
}

} // namespace
