// The counts door of a running bar (--counts-file): each SIGUSR1 appends one
// line of the PM layer's counts, the same while nothing changes; without the
// option the bar does not catch SIGUSR1 at all; a file that cannot be opened
// ends the start with one line and exit status 2.
#include "support/run_program.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kBarhost = BARHOST_PATH;
const std::string kPlugin = SEGCLOCK_PATH;

pid_t startBar(std::vector<std::string> args) {
    args.insert(args.begin(), {"--plugin", kPlugin});
    return startProgram(kBarhost, args, {"QT_QPA_PLATFORM=offscreen"});
}

// Polls `path` until `ready` says yes; false after 20 s.
bool waitFor(const std::string& path, const std::function<bool(const std::string&)>& ready) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready(readWholeFile(path))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The bar has painted: its loop runs and its signals are caught.
bool waitForFirstPaint(const std::string& tickLog) {
    return waitFor(tickLog, [](const std::string& s) { return s.find("first-paint ") == 0; });
}

std::size_t lineCount(const std::string& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

int waitExit(pid_t pid, int* signal) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Bar {
    QTemporaryDir dir;
    std::string config = dir.filePath("barhost.conf").toStdString();
    std::string ticks = dir.filePath("ticks").toStdString();
    std::string counts = dir.filePath("counts").toStdString();
};

// A bar of two clocks, asked twice once its first save is done: the bar, two
// windows per clock, a settings block per clock, the plug-in's module, no
// timer, nothing queued; and the same again the second time.
TEST(CountsFile, EachSignalAppendsTheSameCountsWhileNothingChanges) {
    Bar b;
    {
        std::ofstream conf(b.config + ".new");
        conf << "[bar]\nclocks=2\n";
    }
    ::rename((b.config + ".new").c_str(), b.config.c_str());
    const std::string firstText = readWholeFile(b.config);
    pid_t pid = startBar({"--config", b.config, "--tick-log", b.ticks, "--counts-file", b.counts});
    ASSERT_TRUE(waitForFirstPaint(b.ticks));
    // The first save writes the plug-in's defaults of the new clocks.
    ASSERT_TRUE(waitFor(b.config, [&](const std::string& s) { return s != firstText; }));
    for (std::size_t n = 1; n <= 2; ++n) {
        ::kill(pid, SIGUSR1);
        ASSERT_TRUE(waitFor(b.counts, [n](const std::string& s) { return lineCount(s) == n; }));
    }
    ::kill(pid, SIGTERM);
    int signal = 0;
    EXPECT_EQ(waitExit(pid, &signal), 0);
    EXPECT_EQ(readWholeFile(b.counts),
              "counts 1 windows 5 ps 0 memory 2 modules 1 timers 0 queued 0\n"
              "counts 2 windows 5 ps 0 memory 2 modules 1 timers 0 queued 0\n");
}

TEST(CountsFile, WithoutTheOptionSigusr1IsNotCaught) {
    Bar b;
    pid_t pid = startBar({"--config", b.config, "--tick-log", b.ticks});
    ASSERT_TRUE(waitForFirstPaint(b.ticks));
    ::kill(pid, SIGUSR1);
    int signal = 0;
    EXPECT_EQ(waitExit(pid, &signal), -1);
    EXPECT_EQ(signal, SIGUSR1);
    EXPECT_EQ(::access(b.counts.c_str(), F_OK), -1);
}

TEST(CountsFile, AFileThatCannotBeOpenedEndsTheStart) {
    Bar b;
    const std::string counts = b.dir.filePath("no/such/folder").toStdString();
    ProgramResult r =
        runProgram(kBarhost, {"--plugin", kPlugin, "--config", b.config, "--counts-file", counts},
                   {"QT_QPA_PLATFORM=offscreen"}, 20);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err,
              "barhost: cannot write the counts file " + counts + " (No such file or directory)\n");
    EXPECT_EQ(::access(b.config.c_str(), F_OK), -1) << "nothing saved: the bar never started";
}

} // namespace
