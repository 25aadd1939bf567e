// One bar per settings file: the real program, offscreen. A second bar on the
// same file is refused with the first one's process id; a bar on another file
// runs beside it; a bar killed with SIGKILL leaves nothing that stops the next.
#include "support/run_program.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kBarhost = BARHOST_PATH;
const std::string kPlugin = SEGCLOCK_PATH;

pid_t startBar(const std::string& config) {
    return startProgram(kBarhost, {"--plugin", kPlugin, "--config", config},
                        {"QT_QPA_PLATFORM=offscreen"});
}

// The process holding the lock beside config, 0 for none: asked of the kernel.
pid_t lockHolder(const std::string& config) {
    int fd = ::open((config + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    flock probe{};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    pid_t holder = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? probe.l_pid : 0;
    ::close(fd); // this process holds no lock on it: closing drops nothing
    return holder;
}

// The lock is taken first of all; the first save comes once the bar is up and
// hears SIGTERM.
bool waitForBar(const std::string& config, pid_t pid) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (lockHolder(config) == pid && ::access(config.c_str(), F_OK) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// SIGTERM and the exit status (-1 when killed by a signal).
int stopBar(pid_t pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OneBarPerFile, ASecondBarOnTheSameFileIsRefused) {
    QTemporaryDir dir;
    const std::string first = dir.filePath("first.conf").toStdString();
    const std::string second = dir.filePath("second.conf").toStdString();
    pid_t a = startBar(first);
    ASSERT_TRUE(waitForBar(first, a));
    ProgramResult again = runProgram(kBarhost, {"--plugin", kPlugin, "--config", first},
                                     {"QT_QPA_PLATFORM=offscreen"}, 20);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "barhost: a bar already runs with " + first + " (process " +
                             std::to_string(a) + ")\n");
    pid_t b = startBar(second);
    EXPECT_TRUE(waitForBar(second, b)) << "another file, another bar";
    EXPECT_EQ(lockHolder(first), a);
    EXPECT_EQ(stopBar(b), 0);
    EXPECT_EQ(stopBar(a), 0);
    EXPECT_EQ(lockHolder(first), 0);
}

TEST(OneBarPerFile, AKilledBarLeavesNoStaleLock) {
    QTemporaryDir dir;
    const std::string config = dir.filePath("barhost.conf").toStdString();
    pid_t killed = startBar(config);
    ASSERT_TRUE(waitForBar(config, killed));
    ::kill(killed, SIGKILL);
    ::waitpid(killed, nullptr, 0);
    EXPECT_EQ(lockHolder(config), 0);
    ::unlink(config.c_str()); // so that the next bar's own first save shows it is up
    pid_t next = startBar(config);
    EXPECT_TRUE(waitForBar(config, next));
    EXPECT_EQ(stopBar(next), 0);
}

} // namespace
