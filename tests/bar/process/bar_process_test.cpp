// The process's answers to its signals and its way out: SIGINT and SIGTERM
// write the settings and leave the loop, a second request ends the process at
// once, SIGUSR1 writes the counts when asked to, a subscribed signal reaches
// its subscriber. The signals are raised in the test's own process; the pipe
// holds them until signalsArrived() reads it, as the PM loop would.
#include "bar_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

using namespace barhost;

namespace {

// What the process asked of its window, in order.
class Window : public ProcessWindow {
  public:
    void saveForExit() override { steps.push_back("save"); }
    void endMessageLoop() override { steps.push_back("end loop"); }
    std::vector<std::string> steps;
};

using Steps = std::vector<std::string>;

TEST(BarProcess, TheFirstRequestSavesThenLeavesTheLoop) {
    Window window;
    BarProcess process(window);
    process.requestQuit();
    EXPECT_EQ(window.steps, (Steps{"save", "end loop"}));
}

TEST(BarProcess, TheSecondRequestSavesThenEndsTheProcess) {
    EXPECT_EXIT(
        {
            Window window;
            BarProcess process(window);
            process.requestQuit();
            process.requestQuit();
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(BarProcess, SigtermAndSigintAskToQuit) {
    Window window;
    BarProcess process(window);
    process.watchSignals(NULLHANDLE, 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(window.steps.empty()); // nothing happens in the handler itself
    process.signalsArrived();
    EXPECT_EQ(window.steps, (Steps{"save", "end loop"}));
    process.stopWatching();
}

TEST(BarProcess, ASubscribedSignalReachesItsHandlerInOrder) {
    Window window;
    BarProcess process(window);
    process.watchSignals(NULLHANDLE, 0);
    std::vector<int> heard;
    process.onSignal(SIGCONT, [&heard] { heard.push_back(SIGCONT); });
    process.onSignal(SIGWINCH, [&heard] { heard.push_back(SIGWINCH); });
    ASSERT_EQ(::raise(SIGWINCH), 0);
    ASSERT_EQ(::raise(SIGCONT), 0);
    ASSERT_EQ(::raise(SIGWINCH), 0);
    process.signalsArrived();
    EXPECT_EQ(heard, (std::vector<int>{SIGWINCH, SIGCONT, SIGWINCH}));
    EXPECT_TRUE(window.steps.empty());

    process.onSignal(SIGWINCH, nullptr); // still caught, no longer told
    ASSERT_EQ(::raise(SIGWINCH), 0);
    process.signalsArrived();
    EXPECT_EQ(heard.size(), 3u);
    process.stopWatching();
}

TEST(BarProcess, Sigusr1AppendsTheCountsWhenAsked) {
    QTemporaryDir dir;
    const QString path = dir.filePath("counts");
    auto report = std::make_unique<CountsReport>();
    std::string reason;
    ASSERT_TRUE(report->open(qPrintable(path), &reason)) << reason;
    Window window;
    BarProcess process(window);
    process.watchSignals(NULLHANDLE, 0);
    process.reportCounts(std::move(report));
    ASSERT_EQ(::raise(SIGUSR1), 0);
    ASSERT_EQ(::raise(SIGUSR1), 0);
    process.signalsArrived();
    process.stopWatching();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last
    EXPECT_TRUE(lines[0].startsWith("counts 1 windows "));
    EXPECT_TRUE(lines[1].startsWith("counts 2 windows "));
    EXPECT_TRUE(window.steps.empty());
}

TEST(BarProcess, NothingIsCaughtWithoutWatching) {
    Window window;
    BarProcess process(window);
    int heard = 0;
    process.onSignal(SIGWINCH, [&heard] { ++heard; });
    process.watchSignals(NULLHANDLE, 0);
    ASSERT_EQ(::raise(SIGWINCH), 0); // its default: ignored
    process.signalsArrived();
    EXPECT_EQ(heard, 0);
    process.stopWatching();
}

} // namespace
