// barhost --help, --help-all and --version: the real program prints and ends
// without starting a bar.
#include "support/run_program.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const std::string kBarhost = BARHOST_PATH;

TEST(Program, HelpAndVersion) {
    ProgramResult help = runProgram(kBarhost, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--uptime-ms"), std::string::npos) << help.out;
    // Listed in the help, so it prints the help instead of starting a bar.
    QTemporaryDir home;
    ProgramResult all =
        runProgram(kBarhost, {"--help-all"}, {"XDG_CONFIG_HOME=" + home.path().toStdString()}, 20);
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out, help.out);
    EXPECT_NE(help.out.find("--help-all"), std::string::npos);
    ProgramResult version = runProgram(kBarhost, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("barhost ", 0), 0u) << version.out;
}

} // namespace
