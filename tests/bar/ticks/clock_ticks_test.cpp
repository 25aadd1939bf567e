// A hundred clock windows of the loaded plug-in, repainted by the host's
// ticker for a real minute: one round of repaints begins in each wall-clock
// second, none missed and none doubled, and every round reaches every window.
#include "clock_ticker.h"
#include "module_under_test.h"

#include "clock_contract/host_commands.h"
#include "pm/pmx_messages.h"
#include "support/pm_session.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <vector>

namespace {

constexpr int kClocks = 100;
constexpr ULONG kRunMs = 60'000;
constexpr ULONG UM_TICK = WM_USER + 7;
constexpr ULONG kStopTimer = 5;

barhost::ClockTicker* g_ticker = nullptr;
PFNWP g_clockProc = nullptr;
HWND g_firstClock = NULLHANDLE;                    // the ticker's first target opens a round
std::vector<time_t> g_roundSeconds;                // the wall-clock second each round began in
std::map<HWND, std::vector<std::size_t>> g_rounds; // per window, the rounds that reached it

MRESULT EXPENTRY RecordingClock(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == UM_REDRAW2) {
        if (hwnd == g_firstClock) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            g_roundSeconds.push_back(now.tv_sec);
        }
        g_rounds[hwnd].push_back(g_roundSeconds.size());
    }
    return g_clockProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == UM_TICK && g_ticker != nullptr) {
        g_ticker->onTimerMessage();
        return MRFROMLONG(0);
    }
    if (msg == WM_TIMER && SHORT1FROMMP(mp1) == kStopTimer) {
        WinStopTimer(pmtest::hab(), hwnd, kStopTimer);
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Seconds one apart from the first to the last: none missed, none twice.
::testing::AssertionResult everySecondOnce(const std::vector<time_t>& s) {
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i] != s[i - 1] + 1)
            return ::testing::AssertionFailure()
                   << "repaint " << i << " in second " << s[i] << " after one in " << s[i - 1];
    return ::testing::AssertionSuccess();
}

TEST(ClockTicksTest, AHundredClocksGetEverySecondOfAMinute) {
#ifdef SEGCLOCK_SANITIZED
    GTEST_SKIP() << "real time: the sanitizers slow a round of paints past a second";
#endif
    HAB hab = pmtest::initPm();
    segtest::registerClockClass();
    WinRegisterClass(hab, "TickBar", OwnerProc, 0, 0);
    HWND bar = WinCreateWindow(HWND_DESKTOP, "TickBar", "bar", WS_VISIBLE, 0, 0, 1000, 700,
                               NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(bar, NULLHANDLE);
    std::vector<barhost::ClockTicker::Target> targets;
    for (int i = 0; i < kClocks; ++i) {
        HWND clock = WinCreateWindow(bar, segtest::kClockClass, "", WS_VISIBLE, (i % 10) * 100,
                                     (i / 10) * 70, 100, 64, bar, HWND_TOP, 100 + i,
                                     segtest::newBlock(), nullptr);
        ASSERT_NE(clock, NULLHANDLE);
        g_clockProc = WinSubclassWindow(clock, RecordingClock);
        if (i == 0) g_firstClock = clock;
        targets.push_back({clock, barhost::ClockFace{CLOCKTYPE_CLOCK, 0x3F}});
    }
    g_roundSeconds.clear();
    g_rounds.clear();
    {
        barhost::ClockTicker ticker(bar, UM_TICK);
        ASSERT_TRUE(ticker.valid());
        g_ticker = &ticker;
        ticker.setTargets(targets);
        pmtest::Watchdog watchdog("a minute of ticks", kRunMs + 30'000);
        WinStartTimer(hab, bar, kStopTimer, kRunMs);
        QMSG q{};
        while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0))
            WinDispatchMsg(hab, &q);
        g_ticker = nullptr;
        EXPECT_FALSE(watchdog.fired());
    }

    // One round in each second, and every round reached every window.
    EXPECT_GE(g_roundSeconds.size(), 59u);
    EXPECT_LE(g_roundSeconds.size(), 61u);
    EXPECT_TRUE(everySecondOnce(g_roundSeconds));
    std::vector<std::size_t> all(g_roundSeconds.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i + 1;
    ASSERT_EQ(g_rounds.size(), std::size_t(kClocks));
    for (const auto& [hwnd, rounds] : g_rounds)
        EXPECT_EQ(rounds, all) << "window " << hwnd << " missed a round";
    WinDestroyWindow(bar);
    pmx::drainQueue(hab);
}

} // namespace
