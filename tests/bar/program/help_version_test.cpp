// barhost --help and --version: the real program prints and ends without
// starting a bar; --help-all is no word of barhost's.
#include "support/run_program.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const std::string kBarhost = BARHOST_PATH;

TEST(Program, HelpAndVersion) {
    ProgramResult help = runProgram(kBarhost, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--uptime-ms"), std::string::npos) << help.out;
    // Qt is given none of barhost's words: there are no Qt options to show,
    // and --help-all is refused like any word barhost does not know, without
    // starting a bar.
    EXPECT_EQ(help.out.find("help-all"), std::string::npos) << help.out;
    QTemporaryDir home;
    ProgramResult all =
        runProgram(kBarhost, {"--help-all"}, {"XDG_CONFIG_HOME=" + home.path().toStdString()}, 20);
    EXPECT_EQ(all.exitCode, 2);
    EXPECT_EQ(all.err, "barhost: Unknown option 'help-all'.\n");
    EXPECT_EQ(all.out, "");
    EXPECT_FALSE(QDir(home.path()).exists("barhost")) << "no bar was started";
    ProgramResult version = runProgram(kBarhost, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("barhost ", 0), 0u) << version.out;
}

} // namespace
