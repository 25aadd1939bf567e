// The painter on any settings, window size and clock reading: the row's
// layout over the whole 32-bit range, and a real paint of a window on the
// recording surface. Every glyph placed is one DrawGlyph knows (0..11), and the
// background is the first fill, over the whole window.
#include "clock_contract/clock_block.h"
#include "clock_layout.h"
#include "fuzz_input.h"
#include "paint_clock.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_colors.h"
#include "pm/pmx_driver.h"
#include "pm/pmx_surface.h"
#include "pm_setup.h"
#include "shown_values.h"

#include <memory>

namespace {

constexpr char kClass[] = "FuzzClockFace";
constexpr LONG kMaxWindow = 2048;

HWND paintWindow() {
    static HWND hwnd = [] {
        HAB hab = fuzz::session(pmx::DriverKind::Null);
        WinRegisterClass(hab, kClass, WinDefWindowProc, 0, sizeof(void*));
        HWND h = WinCreateWindow(HWND_DESKTOP, kClass, "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 1,
                                 nullptr, nullptr);
        pmx::setWindowSurface(h, pmx::SurfaceKind::Recording);
        return h;
    }();
    return hwnd;
}

void fixClock(fuzz::Input& in) {
    DATETIME dt{};
    dt.hours = in.byte();
    dt.minutes = in.byte();
    dt.seconds = in.byte();
    dt.hundredths = in.byte();
    dt.day = in.byte();
    dt.month = in.byte();
    dt.year = in.take<USHORT>();
    dt.weekday = in.byte();
    const ULONG ms = in.take<ULONG>();
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(dt, ms));
}

void checkRow(const GlyphRow& row) {
    fuzz::check(row.count <= MAX_ROW_GLYPHS, "row longer than the widest row");
    for (std::size_t i = 0; i < row.count; ++i)
        fuzz::check(row.glyphs[i].glyph >= 0 && row.glyphs[i].glyph <= 11,
                    "glyph number outside 0..11");
}

void checkPaint(const ClockSettings& settings, LONG cx, LONG cy) {
    HWND hwnd = paintWindow();
    ClockData block{};
    block.settings = settings;
    WinSetWindowPtr(hwnd, 0, &block);
    WinSetWindowPos(hwnd, HWND_TOP, 0, 0, cx, cy, SWP_SIZE);
    pmx::clearWindowRecording(hwnd);
    HPS hps = WinGetPS(hwnd);
    PaintClock(hwnd, hps);
    WinReleasePS(hps);
    WinSetWindowPtr(hwnd, 0, nullptr);

    const auto fills = pmx::windowRecording(hwnd);
    std::uint32_t rgb = 0;
    // A window without area has nothing to fill.
    if (!pmx::colorRgb(settings.backColor, &rgb) || cx == 0 || cy == 0) return;
    fuzz::check(!fills.empty(), "no background fill");
    const auto& bg = fills.front();
    fuzz::check(bg.kind == pmx::RecordedFill::Kind::Rect && bg.colorIndex == settings.backColor,
                "first fill is not the background");
    fuzz::check(bg.rect.xLeft == 0 && bg.rect.yBottom == 0 && bg.rect.xRight == cx &&
                    bg.rect.yTop == cy,
                "background does not cover the window");
    // At most seven segments for each of the 17 glyphs, after the background.
    fuzz::check(fills.size() <= 1 + 7 * MAX_ROW_GLYPHS, "more fills than segments");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const ClockSettings settings = in.take<ClockSettings>();
    const LONG width = in.take<LONG>();
    const LONG height = in.take<LONG>();
    fixClock(in);

    ShownValues values{};
    if (GetDisplayValues(settings.displayType, &values))
        checkRow(LayoutClock(settings, width, height, values).row);

    const LONG cx = static_cast<LONG>(static_cast<ULONG>(width) % (kMaxWindow + 1));
    const LONG cy = static_cast<LONG>(static_cast<ULONG>(height) % (kMaxWindow + 1));
    checkPaint(settings, cx, cy);
    return 0;
}
