// The channel of `barhost --open`: a request reaches the listener of the same
// lock file, by any path to it, and its answer comes back; without a listener
// the asker is told why.
#include "open_channel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace barhost;

namespace {

constexpr int kPatienceMs = 10000; // a stuck test fails instead of hanging

std::string path(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

// Answers one request with `line` and returns its text.
std::optional<std::string> answerOne(OpenListener& listener, const std::string& line) {
    pollfd p{listener.fd(), POLLIN, 0};
    if (::poll(&p, 1, kPatienceMs) != 1) return std::nullopt;
    auto call = listener.take();
    if (!call) return std::nullopt;
    const std::string text = call->text;
    OpenListener::answer(*call, line);
    return text;
}

TEST(OpenChannel, NamedForTheLockAndTheUser) {
    EXPECT_EQ(openChannelName("/home/a/.config/barhost/barhost.conf.lock", 1000),
              "barhost-1000-ccb952ec932acfb3"); // FNV-1a of the path
    EXPECT_NE(openChannelName("/home/a/.config/barhost/barhost.conf.lock", 1001),
              openChannelName("/home/a/.config/barhost/barhost.conf.lock", 1000));
    EXPECT_NE(openChannelName("/home/a/other.conf.lock", 1000),
              openChannelName("/home/a/.config/barhost/barhost.conf.lock", 1000));
}

TEST(OpenChannel, RequestAndAnswer) {
    QTemporaryDir dir;
    const std::string lock = path(dir, "barhost.conf.lock");
    std::ofstream(lock) << "1\n";
    ASSERT_EQ(::symlink(lock.c_str(), path(dir, "link.lock").c_str()), 0);
    OpenListener listener;
    std::string reason;
    ASSERT_TRUE(listener.listen(lock, &reason)) << reason;
    std::optional<std::string> answer;
    std::string askReason;
    // Through a link to the same lock file.
    std::thread asker(
        [&] { answer = askRunningBar(path(dir, "link.lock"), "clock 2", &askReason); });
    const auto text = answerOne(listener, "ok");
    asker.join();
    EXPECT_EQ(text, std::optional<std::string>("clock 2"));
    EXPECT_EQ(answer, std::optional<std::string>("ok")) << askReason;
    EXPECT_FALSE(listener.take()); // nothing more waits
}

TEST(OpenChannel, NoListenerNoAnswer) {
    QTemporaryDir dir;
    const std::string lock = path(dir, "barhost.conf.lock");
    std::string reason;
    EXPECT_FALSE(askRunningBar(lock, "bar", &reason));
    EXPECT_EQ(reason, "Connection refused");
}

TEST(OpenChannel, OneListenerPerLock) {
    QTemporaryDir dir;
    const std::string lock = path(dir, "barhost.conf.lock");
    OpenListener first, second;
    std::string reason;
    ASSERT_TRUE(first.listen(lock, &reason)) << reason;
    EXPECT_FALSE(second.listen(lock, &reason));
    EXPECT_EQ(reason, "Address already in use");
    EXPECT_EQ(second.fd(), -1);
}

} // namespace
