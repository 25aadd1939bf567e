#include "paint_clock.h"

#include "clock_contract/clock_block.h"
#include "clock_layout.h"
#include "draw_glyph.h"
#include "glyph_box.h"
#include "pm/pmgpi.h"
#include "pm/pmwin.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

struct Face {
    ClockSettings settings;
    RECTL rect;
};

bool ReadFace(HWND hwnd, Face& face) {
    const auto* data = static_cast<const ClockData*>(WinQueryWindowPtr(hwnd, 0));
    if (data == nullptr) return false;
    face.settings = data->settings;
    face.rect = RECTL{0, 0, 0, 0};
    WinQueryWindowRect(hwnd, &face.rect);
    return true;
}

// The clock is read only once the row is laid out, so the values shown are
// as fresh as the paint can make them. Empty when nothing but the background
// shows.
GlyphRow RowNow(const Face& face, const ClockFit& fit) {
    GlyphRow row{};
    row.count = 0;
    if (!fit.drawable) return row;
    ShownValues values{};
    if (!GetDisplayValues(face.settings.displayType, &values)) return row;
    return PlaceGlyphs(fit, face.settings.appearance, values);
}

void Draw(HPS hps, const PlacedGlyph& g) {
    DrawGlyph(hps, &g.pen, g.unit, g.glyph, g.inset);
}

GlyphRow PaintWhole(HPS hps, const Face& face, const ClockFit& fit) {
    RECTL fill = face.rect;
    WinFillRect(hps, &fill, face.settings.backColor);
    GpiSetColor(hps, face.settings.foreColor);
    const GlyphRow row = RowNow(face, fit);
    for (std::size_t i = 0; i < row.count; ++i)
        Draw(hps, row.glyphs[i]);
    return row;
}

bool SamePlace(const PlacedGlyph& a, const PlacedGlyph& b) {
    return a.glyph == b.glyph && a.pen.x == b.pen.x && a.pen.y == b.pen.y && a.unit == b.unit &&
           a.inset == b.inset;
}

bool SameFace(const ShownFace& shown, const Face& face) {
    const RECTL& a = shown.rect;
    const RECTL& b = face.rect;
    return std::memcmp(&shown.settings, &face.settings, sizeof face.settings) == 0 &&
           a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

bool Holds(const GlyphRow& row, const PlacedGlyph& g) {
    for (std::size_t i = 0; i < row.count; ++i)
        if (SamePlace(row.glyphs[i], g)) return true;
    return false;
}

// Room for the shapes of every glyph that went and every one that came.
struct Boxes {
    std::array<RECTL, 2 * MAX_ROW_GLYPHS> box;
    std::size_t count = 0;
    const RECTL* begin() const { return box.data(); }
    const RECTL* end() const { return box.data() + count; }
};

// The shapes of the glyphs of `row` that `other` does not have, added to
// `boxes` unless one there holds them already.
void AddShapesOfChanged(const GlyphRow& row, const GlyphRow& other, const RECTL& bounds,
                        GlyphBoxes& measure, Boxes& boxes) {
    for (std::size_t i = 0; i < row.count; ++i) {
        if (Holds(other, row.glyphs[i])) continue;
        const RECTL box = measure.shape(row.glyphs[i], bounds);
        if (box.xLeft >= box.xRight || box.yBottom >= box.yTop) continue;
        const bool known = std::any_of(boxes.begin(), boxes.end(),
                                       [&box](const RECTL& b) { return Contains(b, box); });
        if (!known && boxes.count < boxes.box.size()) boxes.box[boxes.count++] = box;
    }
}

// Clears the shapes of every glyph that came or went between `was` and `now`
// (the colon comes and goes too) and draws each glyph of `now` reaching into
// one of them: a pixel outside them is covered by the same glyphs as before,
// and one inside is painted as a whole paint would.
// False, having drawn nothing, where the cells cannot be told exactly.
bool PaintChangedCells(HPS hps, const Face& face, const GlyphRow& was, const GlyphRow& now,
                       GlyphBoxes& measure) {
    Boxes cleared;
    AddShapesOfChanged(now, was, face.rect, measure, cleared);
    AddShapesOfChanged(was, now, face.rect, measure, cleared);
    std::array<RECTL, MAX_ROW_GLYPHS> drawn{};
    for (std::size_t i = 0; i < now.count; ++i)
        if (!measure.cell(now.glyphs[i], face.rect, &drawn[i])) return false;
    // Every cell is cleared before any glyph is drawn: a neighbour drawn
    // first could lose its edge to a later clearing.
    for (std::size_t i = 0; i < cleared.count; ++i)
        WinFillRect(hps, &cleared.box[i], face.settings.backColor);
    GpiSetColor(hps, face.settings.foreColor);
    for (std::size_t i = 0; i < now.count; ++i) {
        for (const RECTL& box : cleared) {
            if (!Intersect(drawn[i], box)) continue;
            Draw(hps, now.glyphs[i]);
            break;
        }
    }
    return true;
}

} // namespace

void PaintClock(HWND hwnd, HPS hps) {
    Face face{};
    if (ReadFace(hwnd, face)) PaintWhole(hps, face, FitClockRow(face.settings, face.rect));
}

void PaintClock(HWND hwnd, HPS hps, ShownFace& shown) {
    Face face{};
    if (!ReadFace(hwnd, face)) {
        shown.valid = false;
        return;
    }
    shown.fit = FitClockRow(face.settings, face.rect);
    shown.row = PaintWhole(hps, face, shown.fit);
    shown.settings = face.settings;
    shown.rect = face.rect;
    shown.valid = true;
}

void PaintClockChanges(HWND hwnd, HPS hps, ShownFace& shown) {
    Face face{};
    if (!shown.valid || !ReadFace(hwnd, face) || !SameFace(shown, face))
        return PaintClock(hwnd, hps, shown);
    // The same settings and size: the same fit.
    const GlyphRow now = RowNow(face, shown.fit);
    if (!PaintChangedCells(hps, face, shown.row, now, shown.boxes))
        return PaintClock(hwnd, hps, shown);
    shown.row = now;
}
