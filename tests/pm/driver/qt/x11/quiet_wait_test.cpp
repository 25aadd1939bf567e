// The idle wait past Qt's loop, on an X server of the test's own with Qt's
// own dispatcher: which fd wakes Qt, what the wait delivers by itself and
// when it hands the wait back to Qt's loop.
#include "driver/qt/quiet_wait.h"
#include "support/own_xvfb.h"
#include "support/pm_session.h"
#include "support/recording_proc.h"

#include "pm/pmx_fd_watch.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

using namespace pmtest;

namespace {

constexpr ULONG UM_READABLE = WM_USER + 40;

bool readableNow(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

class QuietWaitX11 : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(startOwnXvfb(&why)) << why;
        hab_ = initPm(pmx::DriverKind::Qt);
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_EQ(::pipe(pipe_), 0);
        owner_ = WinCreateWindow(HWND_DESKTOP, recordingClass(hab_), "", 0, 0, 0, 10, 10,
                                 NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        ASSERT_TRUE(pmx::watchFd(pipe_[0], owner_, UM_READABLE));
    }
    void TearDown() override {
        pmx::unwatchFd(pipe_[0]);
        WinDestroyWindow(owner_);
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
    void makeReadable() { ASSERT_EQ(::write(pipe_[1], "x", 1), 1); }
    void drain() {
        char c;
        while (readableNow(pipe_[0]))
            ASSERT_EQ(::read(pipe_[0], &c, 1), 1);
    }
    // The messages the pipe's watch posted, taken off the queue once the pipe
    // is read (as the window would: else a look at the queue posts anew).
    int postedCount() {
        drain();
        int n = 0;
        QMSG q{};
        while (WinPeekMsg(hab_, &q, owner_, UM_READABLE, UM_READABLE, PM_REMOVE))
            ++n;
        return n;
    }
    // A quiet wait that has found Qt's fd: its first call looks for it.
    void ready(pm::qt::QuietWait& wait) { ASSERT_FALSE(wait.waitAlone(0)) << "finding the fd"; }

    HAB hab_ = NULLHANDLE;
    HWND owner_ = NULLHANDLE;
    int pipe_[2] = {-1, -1};
};

TEST_F(QuietWaitX11, FindsTheFdThatWakesQtsDispatcher) {
    const int fd = pm::qt::findDispatcherWakeFd();
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(readableNow(fd));
    QCoreApplication::eventDispatcher()->wakeUp();
    EXPECT_TRUE(readableNow(fd));
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    EXPECT_FALSE(readableNow(fd));
}

TEST_F(QuietWaitX11, AReadableFdIsPostedWithoutQtsLoop) {
    pm::qt::QuietWait wait(0);
    ready(wait);
    makeReadable();
    EXPECT_TRUE(wait.waitAlone(1000));
    EXPECT_EQ(postedCount(), 1);
    EXPECT_TRUE(wait.waitAlone(20)) << "nothing readable: the wait times out by itself";
    EXPECT_EQ(postedCount(), 0);
}

TEST_F(QuietWaitX11, AnEventForQtHandsTheWaitToQtsLoop) {
    pm::qt::QuietWait wait(0);
    ready(wait);
    QObject target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    makeReadable();
    EXPECT_FALSE(wait.waitAlone(1000));
    EXPECT_EQ(postedCount(), 0) << "Qt's loop tells of the fd";
}

TEST_F(QuietWaitX11, QtsLoopTakesEveryWaitForAWhileAfterItWasWoken) {
    pm::qt::QuietWait wait(60'000);
    ASSERT_FALSE(wait.waitAlone(0)) << "not quiet for a minute yet";
    makeReadable();
    EXPECT_FALSE(wait.waitAlone(1000));
    EXPECT_EQ(postedCount(), 0);
}

TEST_F(QuietWaitX11, EveryFourthWaitGoesThroughQtsLoop) {
    pm::qt::QuietWait wait(0, 3);
    ready(wait);
    std::vector<bool> alone;
    for (int i = 0; i < 8; ++i) {
        makeReadable();
        alone.push_back(wait.waitAlone(1000));
        postedCount();
    }
    EXPECT_EQ(alone, (std::vector<bool>{true, true, true, false, true, true, true, false}));
}

TEST_F(QuietWaitX11, AnActiveWindowKeepsTheWaitInQtsLoop) {
    pm::qt::QuietWait wait(0);
    ready(wait);
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    makeReadable();
    EXPECT_FALSE(wait.waitAlone(1000));
    EXPECT_EQ(postedCount(), 0);
}

} // namespace
