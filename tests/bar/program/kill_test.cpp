// A kill -9 at any moment leaves the settings file parseable, holding either
// what it held before or what the program was saving.
#include "config_file.h"
#include "support/run_program.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace barhost;

namespace {

pid_t start(const std::string& config) {
    return startProgram(BARHOST_PATH, {"--plugin", SEGCLOCK_PATH, "--config", config},
                        {"QT_QPA_PLATFORM=offscreen"});
}

TEST(KillNine, TheFileIsAlwaysTheOldOrTheNew) {
    QTemporaryDir dir;
    std::string path = dir.filePath("barhost.conf").toStdString();
    // Two new clocks: the plug-in gives them its defaults and the bar saves those.
    BarConfig before;
    before.clocks.resize(2);
    BarConfig after = before;
    for (auto& c : after.clocks)
        c.settings = kPluginDefaults;
    std::mt19937 random(20240507);
    std::uniform_int_distribution<int> moment(0, 1500);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 50; ++round) {
        QString error;
        ASSERT_TRUE(saveConfig(QString::fromStdString(path), before, &error));
        pid_t pid = start(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        LoadedConfig l = loadConfig(QString::fromStdString(path));
        ASSERT_TRUE(l.warnings.isEmpty())
            << "round " << round << ": " << l.warnings.join("\n").toStdString();
        bool isOld = l.config == before, isNew = l.config == after;
        ASSERT_TRUE(isOld || isNew) << "round " << round;
        sawOld += isOld;
        sawNew += isNew;
    }
    // Both outcomes happened: the kills did land before and after saves.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

} // namespace
