#include "paint_clock.h"

#include "clock_contract/clock_block.h"
#include "clock_layout.h"
#include "draw_glyph.h"
#include "pm/pmgpi.h"
#include "pm/pmwin.h"

void PaintClock(HWND hwnd, HPS hps) {
    const auto* data = static_cast<const ClockData*>(WinQueryWindowPtr(hwnd, 0));
    if (data == nullptr) return;
    const ClockSettings settings = data->settings;
    RECTL rect{0, 0, 0, 0};
    WinQueryWindowRect(hwnd, &rect);
    RECTL fill = rect;
    WinFillRect(hps, &fill, settings.backColor);
    GpiSetColor(hps, settings.foreColor);

    const ClockFit fit = FitClockRow(settings, rect);
    if (!fit.drawable) return;
    // The clock is read only once the row is laid out, so the values shown are
    // as fresh as the paint can make them.
    ShownValues values{};
    if (!GetDisplayValues(settings.displayType, &values)) return;
    const GlyphRow row = PlaceGlyphs(fit, settings.appearance, values);
    for (std::size_t i = 0; i < row.count; ++i) {
        const PlacedGlyph& g = row.glyphs[i];
        DrawGlyph(hps, &g.pen, g.unit, g.glyph, g.inset);
    }
}
