// The real clock for 20 s: one UM_REDRAW2 per wall-clock second, each after
// the second began and at most 20 ms after it.
#include "clock_ticker.h"

#include "clock_contract/clock_block.h"
#include "clock_contract/host_commands.h"
#include "pm/pmwin.h"
#include "pm/pmx_driver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace barhost;

namespace {

constexpr ULONG UM_TICK = WM_USER + 7;
constexpr ULONG kStopTimer = 5;
ClockTicker* ticker = nullptr;
// Wall-clock time of each UM_REDRAW2 in order of arrival; the test empties it after setTargets, so
// only redraws from the message loop count.
std::vector<timespec> redraws;

// Stamps the message on arrival and answers it without painting, so the measured delay holds no
// drawing time.
MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == UM_REDRAW2) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        redraws.push_back(now);
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Passes the tick message on to the ticker while one is set; the stop timer posts WM_QUIT, which
// makes WinGetMsg return 0 and ends the loop.
MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == UM_TICK && ticker) {
        ticker->onTimerMessage();
        return MRFROMLONG(0);
    }
    if (msg == WM_TIMER && SHORT1FROMMP(mp1) == kStopTimer) {
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST(Tick, OneRedrawPerSecondJustAfterTheBoundary) {
    pmx::selectDriver(pmx::DriverKind::Null); // the null driver polls the timer's fd in its wait
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "TickOwner", OwnerProc, 0, 0);
    WinRegisterClass(hab, "TickClock", RecordingProc, 0, 0);
    HWND owner = WinCreateWindow(HWND_DESKTOP, "TickOwner", "", 0, 0, 0, 10, 10, NULLHANDLE,
                                 HWND_TOP, 1, nullptr, nullptr);
    HWND clock = WinCreateWindow(owner, "TickClock", "", 0, 0, 0, 10, 10, owner, HWND_TOP, 2,
                                 nullptr, nullptr);
    ASSERT_NE(clock, NULLHANDLE);
    {
        ClockTicker t(owner, UM_TICK);
        ASSERT_TRUE(t.valid());
        ticker = &t;
        // 0x3F includes the seconds, so this face is due every second.
        t.setTargets({{clock, ClockFace{CLOCKTYPE_CLOCK, 0x3F}}});
        redraws.clear();
        timespec start{};
        clock_gettime(CLOCK_REALTIME, &start);
        // The watchdog: the loop ends 20 s from now whatever the ticks do.
        WinStartTimer(hab, owner, kStopTimer, 20'000);
        QMSG q{};
        while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0))
            WinDispatchMsg(hab, &q);
        // Cleared while t still exists, because OwnerProc can run again when the window is
        // destroyed below, after t has left its scope.
        ticker = nullptr;
        // Twenty seconds hold about 20 boundaries; one more or less is allowed for where in a
        // second the run starts and stops.
        ASSERT_GE(redraws.size(), 19u);
        ASSERT_LE(redraws.size(), 21u);
        for (std::size_t i = 0; i < redraws.size(); ++i) {
            // The nanosecond field is the distance from the start of the second: 1,400,000 gives 1
            // ms, while a redraw just before a boundary gives 999 and fails too.
            long ms = redraws[i].tv_nsec / 1'000'000;
            EXPECT_LE(ms, 20) << "redraw " << i << " came " << ms << " ms after its second";
            if (i > 0) {
                EXPECT_EQ(redraws[i].tv_sec, redraws[i - 1].tv_sec + 1) << "redraw " << i;
            }
        }
        EXPECT_GE(redraws[0].tv_sec, start.tv_sec);
    }
    WinDestroyWindow(owner);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

// The log the benchmarks read while the bar runs: one whole line per event,
// the event's name and the wall clock in nanoseconds, appended at once.
TEST(Tick, TheLogHasALineForEachEventAsItHappens) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("ticks").toStdString();
    ClockTicker t(NULLHANDLE, UM_TICK);
    ASSERT_TRUE(t.logTicksTo(path.c_str()));
    timespec before{};
    clock_gettime(CLOCK_REALTIME, &before);
    t.logEvent("paint");
    // Opens the file afresh while the ticker still has its log, so a line held back in a buffer
    // would not be found.
    const auto readBack = [&path] {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };
    // Read before the second event, so the first line must already be there without a later write
    // pushing it out.
    const std::string first = readBack();
    t.logEvent("a-rather-long-event-name");
    const std::string both = readBack();
    std::smatch m;
    // regex_match has to cover the whole text, so a partial or extra line fails. Nanoseconds since
    // 1970 have 19 digits from 2001 until 2286.
    ASSERT_TRUE(std::regex_match(first, m, std::regex("paint ([0-9]{19})\n"))) << first;
    EXPECT_GE(std::stoll(m[1]), before.tv_sec * 1'000'000'000LL + before.tv_nsec);
    EXPECT_TRUE(
        std::regex_match(both, std::regex("paint [0-9]{19}\na-rather-long-event-name [0-9]{19}\n")))
        << both;
}

} // namespace
