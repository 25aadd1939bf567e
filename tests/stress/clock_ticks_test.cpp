// A hundred clock windows of the loaded plug-in, repainted by the host's
// ticker for a real minute: every window gets one repaint in each wall-clock
// second, none missed and none doubled.
#include "host/clock_ticker.h"
#include "module_under_test.h"

#include "support/pm_session.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <vector>

namespace {

// Runs a ticker over a grid of subclassed clock windows and records the second in which each one
// is told to redraw. The ticker posts to the bar window, whose procedure hands control back to it,
// and the redraw messages then pass through the recorder to the original clock procedure. A stop
// timer ends the message loop by posting WM_QUIT. Afterwards the first window's record is checked
// for gaps, and the others are compared with it. The globals connect the window procedures with
// the test body.
constexpr int kClocks = 100;
constexpr ULONG kRunMs = 60'000;
constexpr ULONG UM_TICK = WM_USER + 7;
constexpr ULONG kStopTimer = 5;

// Points to a local of the test and is null outside its lifetime; the owner procedure checks for
// that.
barhost::ClockTicker* g_ticker = nullptr;
// One variable is enough because all the clocks share a window class and so the same original
// procedure.
PFNWP g_clockProc = nullptr;
std::map<HWND, std::vector<time_t>> g_seconds; // per window, the second of each repaint

MRESULT EXPENTRY RecordingClock(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == UM_REDRAW2) {
        timespec now{};
        // Wall-clock time is needed, since the test is about calendar seconds and not elapsed
        // time.
        clock_gettime(CLOCK_REALTIME, &now);
        g_seconds[hwnd].push_back(now.tv_sec);
    }
    return g_clockProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == UM_TICK && g_ticker != nullptr) {
        g_ticker->onTimerMessage();
        return MRFROMLONG(0);
    }
    if (msg == WM_TIMER && SHORT1FROMMP(mp1) == kStopTimer) {
        // PM timers repeat, so this one is stopped before the quit message is posted.
        WinStopTimer(pmtest::hab(), hwnd, kStopTimer);
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Seconds one apart from the first to the last: none missed, none twice.
::testing::AssertionResult everySecondOnce(const std::vector<time_t>& s) {
    // An empty or one-element list passes, so the caller checks the length separately.
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i] != s[i - 1] + 1)
            return ::testing::AssertionFailure()
                   << "repaint " << i << " in second " << s[i] << " after one in " << s[i - 1];
    return ::testing::AssertionSuccess();
}

TEST(ClockTicksTest, AHundredClocksGetEverySecondOfAMinute) {
    HAB hab = pmtest::initPm();
    segtest::registerClockClass();
    WinRegisterClass(hab, "TickBar", OwnerProc, 0, 0);
    HWND bar = WinCreateWindow(HWND_DESKTOP, "TickBar", "bar", WS_VISIBLE, 0, 0, 1000, 700,
                               NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(bar, NULLHANDLE);
    std::vector<barhost::ClockTicker::Target> targets;
    for (int i = 0; i < kClocks; ++i) {
        // Ten clocks to a row: number 37 goes to x = 700, y = 210, and number 99 to 900, 630,
        // still inside the 1000 by 700 bar.
        HWND clock = WinCreateWindow(bar, segtest::kClockClass, "", WS_VISIBLE, (i % 10) * 100,
                                     (i / 10) * 70, 100, 64, bar, HWND_TOP, 100 + i,
                                     segtest::newBlock(), nullptr);
        ASSERT_NE(clock, NULLHANDLE);
        g_clockProc = WinSubclassWindow(clock, RecordingClock);
        targets.push_back({clock, barhost::ClockFace{CLOCKTYPE_CLOCK, 0x3F}});
    }
    // Discards redraws recorded while the windows were being set up.
    g_seconds.clear();
    {
        barhost::ClockTicker ticker(bar, UM_TICK);
        ASSERT_TRUE(ticker.valid());
        g_ticker = &ticker;
        ticker.setTargets(targets);
        // Allows 30 seconds beyond the run, so a loop that never gets its WM_QUIT is noticed.
        pmtest::Watchdog watchdog("a minute of ticks", kRunMs + 30'000);
        WinStartTimer(hab, bar, kStopTimer, kRunMs);
        QMSG q{};
        while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0))
            WinDispatchMsg(hab, &q);
        // Cleared before the ticker goes out of scope, so a late tick message cannot reach a
        // destroyed object.
        g_ticker = nullptr;
        EXPECT_FALSE(watchdog.fired());
    }

    // A window enters the map with its first redraw, so this shows that none went without one.
    ASSERT_EQ(g_seconds.size(), std::size_t(kClocks));
    const std::vector<time_t>& first = g_seconds.begin()->second;
    // The run can start anywhere within a second, so one repaint more or less than 60 is accepted.
    EXPECT_GE(first.size(), 59u);
    EXPECT_LE(first.size(), 61u);
    EXPECT_TRUE(everySecondOnce(first));
    // The first list has been shown to be free of gaps, so equality proves the same for the rest.
    for (const auto& [hwnd, seconds] : g_seconds)
        EXPECT_EQ(seconds, first) << "window " << hwnd << " was ticked apart from the first";
    WinDestroyWindow(bar);
    pmx::drainQueue(hab);
}

} // namespace
