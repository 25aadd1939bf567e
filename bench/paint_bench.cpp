// How long one full paint of a clock window takes, and the uptime arithmetic.
#include "clock_contract/clock_block.h"
#include "paint_clock.h"
#include "pm/pm.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_driver.h"
#include "pm/pmx_surface.h"
#include "prepare_clock_data.h"
#include "shown_values.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

MRESULT EXPENTRY BenchWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The static initialiser runs once, on the first call, and later calls return the same handle. The
// null driver and the fixed clock keep a real display and the passing of time out of the figures.
HAB Session() {
    static HAB hab = [] {
        pmx::selectDriver(pmx::DriverKind::Null);
        HAB h = WinInitialize(0);
        WinCreateMsgQueue(h, 0);
        // The extra window bytes hold one pointer, which ClockWindow stores at offset 0.
        WinRegisterClass(h, "BenchClock", BenchWndProc, 0, sizeof(void*));
        DATETIME dt{};
        dt.year = 2024;
        dt.month = 5;
        dt.day = 7;
        dt.hours = 9;
        dt.minutes = 41;
        dt.seconds = 37; // odd: the colon is drawn too
        pmx::setClockSource(std::make_shared<pmx::FixedClock>(dt, 183845000u));
        return h;
    }();
    return hab;
}

// Creates the window, its block and its presentation space before the timed loop, so a benchmark
// counts painting alone. The window keeps the address of `block`, so a copied or moved object
// would leave it pointing at the old one.
struct ClockWindow {
    explicit ClockWindow(pmx::SurfaceKind kind) {
        Session();
        std::memset(&block, 0, sizeof block);
        PrepareClockData(&block);
        hwnd = WinCreateWindow(HWND_DESKTOP, "BenchClock", "", 0, 0, 0, 400, 60, NULLHANDLE,
                               HWND_TOP, 1, nullptr, nullptr);
        WinSetWindowPtr(hwnd, 0, &block);
        pmx::setWindowSurface(hwnd, kind);
        hps = WinGetPS(hwnd);
    }
    ~ClockWindow() {
        // The presentation space belongs to the window, so it is given back while the window still
        // exists.
        WinReleasePS(hps);
        WinDestroyWindow(hwnd);
    }
    ClockData block;
    HWND hwnd = NULLHANDLE;
    HPS hps = NULLHANDLE;
};

void BM_PaintClockImage(benchmark::State& state) {
    ClockWindow w(pmx::SurfaceKind::Image);
    for (auto _ : state)
        PaintClock(w.hwnd, w.hps);
}
BENCHMARK(BM_PaintClockImage);

void BM_PaintClockRecording(benchmark::State& state) {
    ClockWindow w(pmx::SurfaceKind::Recording);
    int paints = 0;
    for (auto _ : state) {
        PaintClock(w.hwnd, w.hps);
        // The recording keeps every fill; drop it now and then so memory stays flat.
        if (++paints % 256 == 0) pmx::clearWindowRecording(w.hwnd);
    }
}
BENCHMARK(BM_PaintClockRecording);

void BM_ComputeUptimeValues(benchmark::State& state) {
    ULONG ms = 0;
    for (auto _ : state) {
        // Without this the compiler could drop the call, as nothing uses its result.
        benchmark::DoNotOptimize(ComputeUptimeValues(ms));
        // A step of 999983 changes the argument on every pass; being unsigned, it wraps to a low
        // value instead of overflowing.
        ms += 999983u;
    }
}
BENCHMARK(BM_ComputeUptimeValues);

} // namespace

BENCHMARK_MAIN();
