// A hundred clock windows of the plug-in in one bar-like window, repainted by
// the host's ticker every second, for a while. Prints the CPU time the
// process used (all threads) as a share of one core, and every second that
// got no repaint or two.
//
//     bench_hundred_clocks [SECONDS=60] [PLUGIN=<build>/lib/libsegclock.so]
//
// It runs on whatever Qt platform the environment picks: offscreen when
// QT_QPA_PLATFORM=offscreen, the X server of DISPLAY otherwise.
#include "clock_ticker.h"
#include "clock_window.h"
#include "plugin_module.h"

#include "pm/pm.h"

#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <vector>

using namespace barhost;

namespace {

constexpr ULONG UM_TICK = WM_USER + 1;
constexpr ULONG kStopTimer = 1;
constexpr int kColumns = 10, kRows = 10;
constexpr LONG kClockW = 160, kClockH = 40;

ClockTicker* ticker = nullptr;
std::vector<std::time_t> tickSeconds;

MRESULT EXPENTRY HolderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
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

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int skippedOrDoubled() {
    int bad = 0;
    for (std::size_t i = 1; i < tickSeconds.size(); ++i)
        bad += tickSeconds[i] - tickSeconds[i - 1] != 1;
    return bad;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    PluginClass cls;
    QString error;
    if (!loadPlugin(argc > 2 ? QString::fromLocal8Bit(argv[2]) : defaultPluginPath(), hab, &cls,
                    &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 1;
    }
    WinRegisterClass(hab, "HundredClocks", HolderProc, 0, 0);
    HWND holder = WinCreateWindow(HWND_DESKTOP, "HundredClocks", "", 0, 0, 0, kColumns * kClockW,
                                  kRows * kClockH, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    std::vector<ClockWindow> clocks;
    std::vector<ClockTicker::Target> targets;
    const ClockSettings defaults{0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kColumns * kRows; ++i) {
        ClockWindow c = createClockWindow(holder, cls, defaults, (i % kColumns) * kClockW,
                                          (i / kColumns) * kClockH, kClockW, kClockH,
                                          static_cast<ULONG>(100 + i));
        clocks.push_back(c);
        if (c.hwnd)
            targets.push_back(
                {c.hwnd, ClockFace{c.block->settings.displayType, c.block->settings.appearance}});
    }
    WinShowWindow(holder, TRUE);
    {
        ClockTicker t(holder, UM_TICK);
        ticker = &t;
        t.setTargets(targets);
        // The ticker's own clock: time() reads the coarse one, which may still
        // show the last second a millisecond after the boundary.
        t.setAfterTick([] {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            tickSeconds.push_back(now.tv_sec);
        });
        WinStartTimer(hab, holder, kStopTimer, ULONG(seconds) * 1000);
        const double before = cpuSeconds();
        QMSG q{};
        while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0))
            WinDispatchMsg(hab, &q);
        const double used = cpuSeconds() - before;
        ticker = nullptr;
        std::printf("%zu clocks, %d s: %.0f ms CPU, %.2f %% of a core; %zu repaint ticks, %d "
                    "seconds skipped or doubled\n",
                    targets.size(), seconds, used * 1000, used / seconds * 100, tickSeconds.size(),
                    skippedOrDoubled());
    }
    for (auto& c : clocks)
        destroyClockWindow(c);
    WinDestroyWindow(holder);
    DosFreeModule(cls.hmod);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
