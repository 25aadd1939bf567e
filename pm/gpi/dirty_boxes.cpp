/*
 * Keeps a short list of separate boxes that covers every box added. A new box first absorbs those
 * it meets, growing as it goes, then takes a free slot. With no slot left it is merged into a
 * stored box, and the union goes through the same steps.
 */
#include "gpi/dirty_boxes.h"

#include <algorithm>

namespace pm {

namespace {

// The comparisons include equality, so boxes that share just an edge join: one ending at x 10
// meets one starting at 10.
bool touching(const RECTL& a, const RECTL& b) {
    return a.xLeft <= b.xRight && b.xLeft <= a.xRight && a.yBottom <= b.yTop && b.yBottom <= a.yTop;
}

long long area(const RECTL& r) {
    return static_cast<long long>(r.xRight - r.xLeft) * (r.yTop - r.yBottom);
}

} // namespace

RECTL unite(const RECTL& a, const RECTL& b) {
    return RECTL{std::min(a.xLeft, b.xLeft), std::min(a.yBottom, b.yBottom),
                 std::max(a.xRight, b.xRight), std::max(a.yTop, b.yTop)};
}

void DirtyBoxes::add(const RECTL& box) {
    if (box.xLeft >= box.xRight || box.yBottom >= box.yTop) return;
    put(box);
}

void DirtyBoxes::put(const RECTL& box) {
    RECTL joined = box;
    for (std::size_t i = 0; i < count_;) {
        if (!touching(boxes_[i], joined)) {
            ++i;
            continue;
        }
        joined = unite(joined, boxes_[i]);
        boxes_[i] = boxes_[--count_];
        i = 0; // the grown box may now reach one passed over
    }
    if (count_ < kMax) {
        boxes_[count_++] = joined;
        return;
    }
    std::size_t best = 0;
    long long bestGrowth = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const long long growth = area(unite(boxes_[i], joined)) - area(boxes_[i]);
        if (i == 0 || growth < bestGrowth) best = i, bestGrowth = growth;
    }
    // The chosen box leaves the list before the union goes back in, as the union may now reach
    // others. That also frees a slot, so the inner call stores its box and recurses no further.
    const RECTL grown = unite(boxes_[best], joined);
    boxes_[best] = boxes_[--count_];
    put(grown);
}

RECTL DirtyBoxes::bounds() const {
    if (count_ == 0) return RECTL{0, 0, 0, 0};
    RECTL all = boxes_[0];
    for (std::size_t i = 1; i < count_; ++i)
        all = unite(all, boxes_[i]);
    return all;
}

} // namespace pm
