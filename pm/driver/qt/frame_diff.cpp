#include "driver/qt/frame_diff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pm::qt {

namespace {

// The first and last row in which each column of `r` changed (-1: none).
struct ColumnRows {
    std::vector<int> top, bottom;
};

// Marks the columns in which pixel x differs, as told by same(x).
template <typename Same> void markRow(int width, int y, ColumnRows& c, Same same) {
    for (int x = 0; x < width; ++x) {
        if (same(x)) continue;
        if (c.top[x] < 0) c.top[x] = y;
        c.bottom[x] = y;
    }
}

ColumnRows changedRows(const QImage& now, const QImage& was, const QRect& r, int bpp) {
    ColumnRows c{std::vector<int>(r.width(), -1), std::vector<int>(r.width(), -1)};
    const std::size_t rowBytes = std::size_t(r.width()) * bpp;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* a = now.constScanLine(y) + r.left() * bpp;
        const uchar* b = was.constScanLine(y) + r.left() * bpp;
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        if (bpp == 4) { // the usual 32-bit pixels, compared as words
            const auto* p = reinterpret_cast<const std::uint32_t*>(a);
            const auto* q = reinterpret_cast<const std::uint32_t*>(b);
            markRow(r.width(), y, c, [&](int x) { return p[x] == q[x]; });
        } else {
            markRow(r.width(), y, c,
                    [&](int x) { return std::memcmp(a + x * bpp, b + x * bpp, bpp) == 0; });
        }
    }
    return c;
}

// Runs of changed columns, joined across short gaps, each with its rows.
std::vector<QRect> bands(const ColumnRows& c, const QRect& r) {
    std::vector<QRect> out;
    int x = 0;
    const int n = r.width();
    while (x < n) {
        if (c.top[x] < 0) {
            ++x;
            continue;
        }
        int first = x, last = x, top = c.top[x], bottom = c.bottom[x];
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
        x = last + 1;
    }
    return out;
}

void copyArea(const QImage& from, QImage& to, const QRect& r, int bpp) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(to.scanLine(y) + r.left() * bpp, from.constScanLine(y) + r.left() * bpp,
                    std::size_t(r.width()) * bpp);
}

} // namespace

std::vector<QRect> FrameDiff::take(const QImage& frame, const QRect& area) {
    const QRect r = area.intersected(frame.rect());
    if (r.isEmpty()) return {};
    const int bpp = frame.depth() / 8;
    if (shown_.size() != frame.size() || shown_.format() != frame.format() || bpp == 0) {
        shown_ = frame.copy();
        return {r};
    }
    std::vector<QRect> changed = bands(changedRows(frame, shown_, r, bpp), r);
    for (const QRect& band : changed)
        copyArea(frame, shown_, band, bpp);
    return changed;
}

} // namespace pm::qt
