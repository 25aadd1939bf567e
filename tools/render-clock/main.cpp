// render-clock -o FILE.png: paints the current time as a default clock window
// would show it, without a display, and saves the window's image.
#include "clock_contract/clock_block.h"
#include "paint_clock.h"
#include "pm/pm.h"
#include "pm/pmx_driver.h"
#include "pm/pmx_qt.h"
#include "prepare_clock_data.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr LONG kWidth = 400;
constexpr LONG kHeight = 60;

// Leaves every message to the default procedure, since Render calls PaintClock directly instead of
// waiting for a paint message.
MRESULT EXPENTRY RenderWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

bool ParseArgs(int argc, char** argv, std::string* out) {
    // Stops one short of the end so that argv[i + 1] is a real argument; a trailing -o is ignored,
    // and a repeated one overrides the earlier.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-o") == 0) *out = argv[i + 1];
    return !out->empty();
}

bool Render(HAB hab, const std::string& file) {
    // The extra window bytes hold one pointer, which is set to the ClockData block below.
    if (!WinRegisterClass(hab, "RenderClockTest", RenderWndProc, 0, sizeof(void*))) return false;
    HWND hwnd = WinCreateWindow(HWND_DESKTOP, "RenderClockTest", "", 0, 0, 0, kWidth, kHeight,
                                NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    if (hwnd == NULLHANDLE) return false;
    ClockData block;
    std::memset(&block, 0, sizeof block);
    PrepareClockData(&block);
    // The window refers to a block on this stack frame, so it must be destroyed before Render
    // returns.
    WinSetWindowPtr(hwnd, 0, &block);
    HPS hps = WinGetPS(hwnd);
    PaintClock(hwnd, hps);
    WinReleasePS(hps);
    // The image has to be taken while the window still exists.
    const bool saved = pmx::windowImage(hwnd).save(QString::fromStdString(file), "PNG");
    WinDestroyWindow(hwnd);
    return saved;
}

} // namespace

// Returns 0 on success, 1 if painting or saving failed and 2 for bad arguments.
int main(int argc, char** argv) {
    std::string file;
    if (!ParseArgs(argc, argv, &file)) {
        std::fprintf(stderr, "usage: render-clock -o FILE.png\n");
        return 2;
    }
    pmx::selectDriver(pmx::DriverKind::Null);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    const bool ok = Render(hab, file);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    if (!ok) std::fprintf(stderr, "render-clock: could not paint or save %s\n", file.c_str());
    return ok ? 0 : 1;
}
