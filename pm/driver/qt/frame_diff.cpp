/*
 * Finds which parts of a frame differ from the copy of what was last shown, and brings that copy
 * up to date. For each area, changedRows records the first and last changed row of each column,
 * bands turns neighbouring changed columns into rectangles, and copyArea then copies just those
 * rectangles. Column indexes count from the area's left edge, while rows are those of the whole
 * image.
 */
#include "driver/qt/frame_diff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pm::qt {

namespace {

using ColumnRows = FrameDiff::ColumnRows;

// Pixels compared a run at a time before one by one.
constexpr int kChunk = 16;

// Relies on rows being visited from top to bottom: the first hit fixes top, and each later one
// moves bottom down. A top of -1 means the column has not changed.
void mark(ColumnRows& c, int x, int y) {
    if (c.top[x] < 0) c.top[x] = y;
    c.bottom[x] = y;
}

// Marks the columns in which pixel x differs, as told by same(x).
template <typename Same> void markRow(int width, int y, ColumnRows& c, Same same) {
    for (int x = 0; x < width; ++x)
        if (!same(x)) mark(c, x, y);
}

void changedRows(const QImage& now, const QImage& was, const QRect& r, int bpp, ColumnRows& c) {
    c.top.assign(r.width(), -1);
    c.bottom.assign(r.width(), -1);
    const std::size_t rowBytes = std::size_t(r.width()) * bpp;
    // Same size and format: one stride serves both.
    const qsizetype stride = now.bytesPerLine();
    const uchar* nowRow = now.constBits() + r.top() * stride + r.left() * bpp;
    const uchar* wasRow = was.constBits() + r.top() * stride + r.left() * bpp;
    for (int y = r.top(); y <= r.bottom(); ++y, nowRow += stride, wasRow += stride) {
        const uchar* a = nowRow;
        const uchar* b = wasRow;
        // Equal rows are dismissed with one comparison, so an unchanged area costs little more
        // than reading it.
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        if (bpp == 4) { // the usual 32-bit pixels: a changed row differs in a few places
            const auto* p = reinterpret_cast<const std::uint32_t*>(a);
            const auto* q = reinterpret_cast<const std::uint32_t*>(b);
            for (int x0 = 0; x0 < r.width(); x0 += kChunk) {
                // The last run may be shorter: a width of 40 gives runs of 16, 16 and 8.
                const int n = std::min(kChunk, r.width() - x0);
                if (std::memcmp(p + x0, q + x0, std::size_t(n) * 4) == 0) continue;
                for (int x = x0; x < x0 + n; ++x)
                    if (p[x] != q[x]) mark(c, x, y);
            }
        } else {
            markRow(r.width(), y, c,
                    [&](int x) { return std::memcmp(a + x * bpp, b + x * bpp, bpp) == 0; });
        }
    }
}

// Runs of changed columns, joined across short gaps, each with its rows,
// added to `out`.
void bands(const ColumnRows& c, const QRect& r, std::vector<QRect>& out) {
    int x = 0;
    const int n = r.width();
    while (x < n) {
        if (c.top[x] < 0) {
            ++x;
            continue;
        }
        int first = x, last = x, top = c.top[x], bottom = c.bottom[x];
        // Counts unchanged columns since the last changed one. A gap shorter than kJoinGap is
        // bridged; one that reaches it ends the band. If columns 2, 3 and 5 changed and kJoinGap
        // is above 1, they form one band from 2 to 5, whose rows span the highest top and lowest
        // bottom among them.
        for (int gap = 0; ++x < n && gap < FrameDiff::kJoinGap;) {
            if (c.top[x] < 0) {
                ++gap;
                continue;
            }
            gap = 0;
            last = x;
            top = std::min(top, c.top[x]);
            bottom = std::max(bottom, c.bottom[x]);
        }
        out.emplace_back(QPoint(r.left() + first, top), QPoint(r.left() + last, bottom));
        // Resumes right after the last changed column; the gap is walked again and skipped as
        // unchanged.
        x = last + 1;
    }
}

void copyArea(const QImage& from, QImage& to, const QRect& r, int bpp) {
    const qsizetype stride = from.bytesPerLine();
    const uchar* src = from.constBits() + r.top() * stride + r.left() * bpp;
    uchar* dst = to.bits() + r.top() * stride + r.left() * bpp;
    for (int y = r.top(); y <= r.bottom(); ++y, src += stride, dst += stride)
        std::memcpy(dst, src, std::size_t(r.width()) * bpp);
}

} // namespace

const std::vector<QRect>& FrameDiff::take(const QImage& frame, const QRect& area) {
    return take(frame, std::span<const QRect>(&area, 1));
}

// The result refers to a member that the next call clears, so a caller must use or copy it before
// then.
const std::vector<QRect>& FrameDiff::take(const QImage& frame, std::span<const QRect> areas) {
    changed_.clear();
    const bool anything = std::any_of(areas.begin(), areas.end(), [&frame](const QRect& a) {
        return !a.intersected(frame.rect()).isEmpty();
    });
    if (!anything) return changed_;
    const int bpp = frame.depth() / 8;
    // Without a comparable copy, as on a new size or format, or with pixels under 8 bits deep, the
    // whole frame is stored and each visible area is reported as changed.
    if (shown_.size() != frame.size() || shown_.format() != frame.format() || bpp == 0) {
        shown_ = frame.copy();
        for (const QRect& area : areas)
            if (const QRect r = area.intersected(frame.rect()); !r.isEmpty()) changed_.push_back(r);
        return changed_;
    }
    for (const QRect& area : areas) {
        const QRect r = area.intersected(frame.rect());
        if (r.isEmpty()) continue;
        changedRows(frame, shown_, r, bpp, columns_);
        bands(columns_, r, changed_);
    }
    // Copying waits until all areas are compared, so overlapping areas are measured against the
    // same old picture. Changes outside the areas stay uncopied, and a later call can still find
    // them.
    for (const QRect& band : changed_)
        copyArea(frame, shown_, band, bpp);
    return changed_;
}

} // namespace pm::qt
