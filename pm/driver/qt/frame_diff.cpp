#include "driver/qt/frame_diff.h"

#include <algorithm>
#include <cstring>

namespace pm::qt {

namespace {

// Columns [first, last] of a row that differ, or first > last when none do.
void changedColumns(const uchar* a, const uchar* b, int width, int bytesPerPixel, int* first,
                    int* last) {
    const int n = width * bytesPerPixel;
    int lo = 0;
    while (lo < n && a[lo] == b[lo])
        ++lo;
    if (lo == n) {
        *first = 1;
        *last = 0;
        return;
    }
    int hi = n - 1;
    while (a[hi] == b[hi])
        --hi;
    *first = lo / bytesPerPixel;
    *last = hi / bytesPerPixel;
}

} // namespace

QRect FrameDiff::take(const QImage& frame, const QRect& area) {
    const QRect r = area.intersected(frame.rect());
    if (r.isEmpty()) return QRect();
    if (shown_.size() != frame.size() || shown_.format() != frame.format()) {
        shown_ = frame.copy();
        return r;
    }
    const int bpp = frame.depth() / 8;
    if (bpp == 0) { // sub-byte formats: no diff, everything changed
        shown_ = frame.copy();
        return r;
    }
    int left = r.right() + 1, right = r.left() - 1, top = -1, bottom = -1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* now = frame.constScanLine(y) + r.left() * bpp;
        uchar* was = shown_.scanLine(y) + r.left() * bpp;
        int first = 0, last = 0;
        changedColumns(now, was, r.width(), bpp, &first, &last);
        if (first > last) continue;
        std::memcpy(was + first * bpp, now + first * bpp, std::size_t(last - first + 1) * bpp);
        left = std::min(left, r.left() + first);
        right = std::max(right, r.left() + last);
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace pm::qt
