/*
 * Turns clock settings, a rectangle and time values into positioned glyphs, without drawing
 * anything. FitClockRow comes first: it sums the width of the chosen fields in font units, scales
 * the row to the rectangle and aligns it. PlaceGlyphs then walks the same fields from left to
 * right and records a pen position for each glyph. Both take their fields and separators from
 * ShownItems, so the measured row and the placed row agree only while their widths and advances
 * match.
 */
#include "clock_layout.h"

#include "segment_font.h"
#include "trunc_to_long.h"

#include "pm/saturate_long.h"

#include <cstdint>

namespace {

constexpr ULONG kFullHeightFields = SHOW_DAY | SHOW_MONTH | SHOW_YEAR | SHOW_HOUR | SHOW_MINUTE;
constexpr ULONG kDateFields = SHOW_DAY | SHOW_MONTH | SHOW_YEAR;
constexpr ULONG kTimeFields = SHOW_HOUR | SHOW_MINUTE | SHOW_SECOND;

// The items of the row in drawing order, each with its advance in font units.
struct Shown {
    bool day, dash1, month, dash2, year, dateGap, hour, colon, minute, secondsGap, seconds;
};

Shown ShownItems(ULONG a) {
    Shown s{};
    s.day = a & SHOW_DAY;
    s.month = a & SHOW_MONTH;
    s.year = a & SHOW_YEAR;
    s.hour = a & SHOW_HOUR;
    s.minute = a & SHOW_MINUTE;
    s.seconds = a & SHOW_SECOND;
    // A separator needs something on both sides. Month with year gives only dash2, and so does day
    // with year, so no row starts or ends with a dash.
    s.dash1 = s.day && s.month;
    s.dash2 = s.year && (s.day || s.month);
    s.dateGap = (a & kDateFields) && (a & kTimeFields);
    s.colon = s.hour && s.minute;
    s.secondsGap = s.seconds && (s.hour || s.minute);
    return s;
}

// These widths must equal the advances in PlaceGlyphs, or alignment drifts. Hour, minute and
// seconds give 10 + 4 + 10 + 2 + 5 = 31 units.
float RowWidth(const Shown& s) {
    float w = 0.0f;
    if (s.day) w += 10.0f;
    if (s.dash1) w += 4.0f;
    if (s.month) w += 10.0f;
    if (s.dash2) w += 4.0f;
    if (s.year) w += 22.0f;
    if (s.dateGap) w += 5.0f;
    if (s.hour) w += 10.0f;
    if (s.colon) w += 4.0f;
    if (s.minute) w += 10.0f;
    if (s.secondsGap) w += 2.0f;
    if (s.seconds) w += 5.0f;
    return w;
}

// Placement along one axis: lo for 1 and any unknown value, centred for 2,
// flush with the far edge for 3.
LONG Place(LONG align, LONG lo, LONG hi, float extent, float unit) {
    // Subtracting in 64 bits avoids overflow. The result is negative when scaling makes the row
    // larger than the window, and the row then overhangs.
    const double spare = static_cast<double>(static_cast<std::int64_t>(hi) - lo) -
                         static_cast<double>(extent) * static_cast<double>(unit);
    if (align == 2) return TruncToLong(lo + spare / 2.0);
    if (align == 3) return TruncToLong(lo + spare);
    return lo;
}

// The digit of `value` at `place` (1, 10, 100, 1000). A field beyond its
// range shows its low digits, so a digit position never draws a dash, a colon
// or nothing: the clock source may hand back anything.
LONG Digit(LONG value, LONG place) {
    // The sign is dropped after the remainder, so even the lowest LONG negates without overflow.
    // For 1234 at place 100, 12 % 10 gives 2.
    const LONG d = (value / place) % 10;
    return d < 0 ? -d : d;
}

class RowWriter {
  public:
    RowWriter(const ClockFit& fit, GlyphRow& row) : fit_(fit), row_(row) {}

    // Out of line: a row has up to seventeen glyphs, and one copy of this
    // is what a tick brings into the cache, not seventeen.
    [[gnu::noinline]] void glyph(LONG glyph, LONG offset, float unit) {
        if (row_.count >= row_.glyphs.size()) return;
        // Each position is worked out from the row origin and truncated once, so rounding errors
        // do not add up along the row. Offsets use the full unit even for half-size digits.
        const double x = fit_.x0 + static_cast<double>(e_ + offset) * fit_.unit;
        row_.glyphs[row_.count++] = {glyph, POINTL{TruncToLong(x), fit_.y0}, unit, fit_.inset};
    }
    void pair(LONG v) { pair(v, 6, fit_.unit); }
    void pair(LONG v, LONG second, float unit) {
        glyph(Digit(v, 10), 0, unit);
        glyph(Digit(v, 1), second, unit);
    }
    void advance(LONG by) { e_ += by; }

  private:
    const ClockFit& fit_;
    GlyphRow& row_;
    LONG e_ = 0;
};

} // namespace

ClockFit FitClockRow(const ClockSettings& settings, const RECTL& rect) {
    ClockFit f{};
    const ULONG a = settings.appearance;
    if (a & kFullHeightFields)
        f.rowHeight = 8.0f;
    else if (a & SHOW_SECOND)
        f.rowHeight = 4.0f;
    else
        return f;
    // From here at least one field is shown, so neither divisor below can be zero.
    f.drawable = true;
    f.rowWidth = RowWidth(ShownItems(a));

    const LONG xRight = SaturateToLong(static_cast<std::int64_t>(rect.xRight) - 1);
    const LONG yTop = SaturateToLong(static_cast<std::int64_t>(rect.yTop) - 1);
    f.w = SaturateToLong(static_cast<std::int64_t>(xRight) - rect.xLeft);
    f.h = SaturateToLong(static_cast<std::int64_t>(yTop) - rect.yBottom);

    const double byHeight = f.h / static_cast<double>(f.rowHeight);
    const double byWidth = f.w / static_cast<double>(f.rowWidth);
    // The smaller ratio fits both axes. A 400x60 window showing hour, minute and seconds has 59 /
    // 8 = 7.375 against 399 / 31 = 12.87, so 7.375 wins.
    f.fitted = static_cast<float>(byHeight > byWidth ? byWidth : byHeight);

    const LONG percent = settings.scalePercent == 0 ? 100 : settings.scalePercent;
    f.unit = static_cast<float>(f.fitted / (100.0 / percent));
    f.halfUnit = static_cast<float>(f.unit / 2.0);
    f.inset = TruncToLong(f.unit / 2.0);

    f.x0 = Place(settings.hAlign, rect.xLeft, xRight, f.rowWidth, f.unit);
    f.y0 = Place(settings.vAlign, rect.yBottom, yTop, f.rowHeight, f.unit);
    return f;
}

GlyphRow PlaceGlyphs(const ClockFit& fit, ULONG appearance, const ShownValues& v) {
    GlyphRow row{};
    if (!fit.drawable) return row;
    const Shown s = ShownItems(appearance);
    RowWriter out(fit, row);
    const LONG day = v.day, month = v.month, year = v.year;
    const LONG hour = v.hour, minute = v.minute, second = v.second;
    if (s.day) out.pair(day), out.advance(10);
    if (s.dash1) out.glyph(GLYPH_DASH, 0, fit.unit), out.advance(4);
    if (s.month) out.pair(month), out.advance(10);
    if (s.dash2) out.glyph(GLYPH_DASH, 0, fit.unit), out.advance(4);
    if (s.year) {
        out.glyph(Digit(year, 1000), 0, fit.unit);
        out.glyph(Digit(year, 100), 6, fit.unit);
        out.glyph(Digit(year, 10), 12, fit.unit);
        out.glyph(Digit(year, 1), 18, fit.unit);
        out.advance(22);
    }
    if (s.dateGap) out.advance(5);
    if (s.hour) out.pair(hour), out.advance(10);
    if (s.colon) {
        if (second % 2 != 0) out.glyph(GLYPH_COLON, 0, fit.unit);
        // The colon's space is kept on even seconds too, so the minutes do not shift as it blinks.
        out.advance(4);
    }
    if (s.minute) out.pair(minute), out.advance(10);
    if (s.secondsGap) out.advance(2);
    // Half-size digits are 2 units wide, hence the second one at 3 and a total of 5.
    if (s.seconds) out.pair(second, 3, fit.halfUnit);
    return row;
}

ClockLayout LayoutClock(const ClockSettings& settings, LONG width, LONG height,
                        const ShownValues& values) {
    ClockLayout layout{};
    layout.fit = FitClockRow(settings, RECTL{0, 0, width, height});
    layout.row = PlaceGlyphs(layout.fit, settings.appearance, values);
    return layout;
}
