#include "driver/qt/quiet_wait.h"

#include "driver/fd_watch.h"
#include "driver/qt/fd_watch_qt.h"
#include "driver/qt/widget_epoch.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <poll.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace pm::qt {

namespace {

constexpr int kTries = 3;

std::int64_t monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

std::vector<int> eventFds() {
    std::vector<int> fds;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return fds;
    while (const dirent* e = ::readdir(dir)) {
        char target[64];
        const ssize_t n = ::readlinkat(::dirfd(dir), e->d_name, target, sizeof target);
        if (n > 0 && std::string_view(target, std::size_t(n)) == "anon_inode:[eventfd]")
            fds.push_back(std::atoi(e->d_name));
    }
    ::closedir(dir);
    return fds;
}

std::vector<int> readable(const std::vector<int>& fds) {
    std::vector<pollfd> p;
    for (int fd : fds)
        p.push_back(pollfd{fd, POLLIN, 0});
    std::vector<int> out;
    if (::poll(p.data(), p.size(), 0) > 0)
        for (const pollfd& q : p)
            if (q.revents & POLLIN) out.push_back(q.fd);
    return out;
}

} // namespace

int findDispatcherWakeFd() {
    QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher();
    if (!dispatcher || QGuiApplication::platformName() != QLatin1String("xcb")) return -1;
    // A wake-up still pending would make the next one a no-op: it goes first.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::vector<int> quiet;
    const std::vector<int> all = eventFds();
    const std::vector<int> busy = readable(all);
    for (int fd : all)
        if (std::find(busy.begin(), busy.end(), fd) == busy.end()) quiet.push_back(fd);
    // Twice, and the same fd each time, readable only until Qt's loop has run:
    // another thread's eventfd woken at that moment is not taken for it.
    int found = -1;
    for (int round = 0; round < 2; ++round) {
        dispatcher->wakeUp();
        const std::vector<int> woken = readable(quiet);
        QCoreApplication::processEvents(QEventLoop::AllEvents); // takes the wake-up back
        if (woken.size() != 1 || !readable(woken).empty()) return -1;
        if (round == 1 && woken.front() != found) return -1;
        found = woken.front();
    }
    return found;
}

bool QuietWait::mayWaitAlone(std::int64_t nowMs) {
    if (app_ != QCoreApplication::instance()) {
        app_ = QCoreApplication::instance();
        wakeFd_ = -1;
        triesLeft_ = kTries;
        quietSinceMs_ = nowMs;
        aloneInARow_ = 0;
        activeEpoch_ = 0;
    }
    if (wakeFd_ < 0 && triesLeft_ == 0) return false;
    // Each of these comes or goes with a widget shown, hidden or activated.
    if (activeEpoch_ != widgetEpoch()) {
        activeEpoch_ = widgetEpoch();
        active_ = QApplication::activeWindow() || QApplication::activePopupWidget() ||
                  QGuiApplication::modalWindow() || QToolTip::isVisible();
    }
    if (active_) {
        quietSinceMs_ = nowMs;
        return false;
    }
    if (aloneInARow_ >= mostAloneInARow_) {
        aloneInARow_ = 0;
        return false;
    }
    if (nowMs - quietSinceMs_ < quietMs_) return false;
    // Asked once Qt is quiet: at start its wake-up fd is seldom left unwoken
    // long enough to be told from the others.
    if (wakeFd_ < 0) {
        --triesLeft_;
        wakeFd_ = findDispatcherWakeFd();
        quietSinceMs_ = nowMs;
        return false;
    }
    return true;
}

bool QuietWait::waitAlone(int timeoutMs) {
    if (!mayWaitAlone(monotonicMs())) return false;
    switch (pollFdWatches(timeoutMs, wakeFd_, &deliverReadable)) {
    case FdPoll::Failed: return false; // a signal: Qt's loop
    case FdPoll::AlsoReadable:
        // Qt has something to do: its loop takes the wake-up, and the waits
        // stay with it until it has been quiet for a while again.
        quietSinceMs_ = monotonicMs();
        aloneInARow_ = 0;
        return false;
    case FdPoll::TimedOut:
    case FdPoll::Delivered: break;
    }
    ++aloneInARow_;
    return true;
}

} // namespace pm::qt
