/*
 * Remembers the pixel spans computed for a figure, so that asking again with the same corners,
 * winding and size skips the scan. A request is hashed and looked up; on a miss the scanner fills
 * a scratch list, which is copied into the cache and also returned. Figures refer to shared point
 * and span arrays by offset, and these arrays are emptied together with the slot table.
 */
#include "gpi/figure_cache.h"

#include <algorithm>

namespace pm {

namespace {

constexpr std::size_t kSlots = 2 * FigureCache::kMaxFigures; // a power of two, half full at most

void mix(std::uint64_t& h, std::uint64_t v) {
    h = (h ^ v) * 0x100000001b3ull; // FNV-1a, a word at a time
}

} // namespace

std::uint64_t FigureCache::hashOf(const PixelPoint* points, std::size_t count, bool winding,
                                  int width, int height) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Each half passes through a 32-bit unsigned type first: a negative low half, such as a y of
    // -1, would otherwise sign-extend and overwrite the x bits above it.
    mix(h, std::uint64_t(std::uint32_t(width)) << 32 | std::uint32_t(height));
    mix(h, winding);
    for (std::size_t i = 0; i < count; ++i)
        mix(h, std::uint64_t(std::uint32_t(points[i].x)) << 32 | std::uint32_t(points[i].y));
    return h;
}

const FigureCache::Figure* FigureCache::find(std::uint64_t hash, const PixelPoint* points,
                                             std::size_t count, bool winding, int width,
                                             int height) const {
    if (slots_.empty()) return nullptr;
    // At most 512 of the 1024 slots are filled, so the probe always reaches an empty one and ends.
    // The mask wraps slot 1023 round to 0.
    for (std::size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        const std::int32_t at = slots_[i];
        if (at < 0) return nullptr;
        const Figure& f = figures_[std::size_t(at)];
        if (f.hash != hash || f.pointCount != count || f.winding != winding || f.width != width ||
            f.height != height)
            continue;
        // Different figures can share a hash, so only equal corners make a hit.
        const PixelPoint* kept = points_.data() + f.firstPoint;
        if (std::equal(points, points + count, kept, [](const PixelPoint& a, const PixelPoint& b) {
                return a.x == b.x && a.y == b.y;
            }))
            return &f;
    }
}

void FigureCache::add(std::uint64_t hash, const PixelPoint* points, std::size_t count, bool winding,
                      int width, int height) {
    if (scanned_.size() > kMaxSpans / 4) return; // a figure that would crowd out the rest
    // Emptied before anything is appended: with 15000 spans held, 2000 more would exceed 16384, so
    // the new figure starts a fresh cache.
    if (figures_.size() >= kMaxFigures || spans_.size() + scanned_.size() > kMaxSpans) clear();
    if (slots_.empty()) slots_.assign(kSlots, -1);
    // The array sizes serve as the new figure's offsets, so this must precede both inserts.
    figures_.push_back(Figure{hash, std::uint32_t(points_.size()), std::uint32_t(count),
                              std::uint32_t(spans_.size()), std::uint32_t(scanned_.size()), width,
                              height, winding});
    points_.insert(points_.end(), points, points + count);
    spans_.insert(spans_.end(), scanned_.begin(), scanned_.end());
    std::size_t i = hash & (kSlots - 1);
    while (slots_[i] >= 0)
        i = (i + 1) & (kSlots - 1);
    slots_[i] = std::int32_t(figures_.size() - 1);
}

std::span<const PixelSpan> FigureCache::spans(const PixelPoint* points, std::size_t count,
                                              bool winding, int width, int height,
                                              FigureScanner& scanner) {
    const std::uint64_t hash = hashOf(points, count, winding, width, height);
    if (const Figure* f = find(hash, points, count, winding, width, height))
        return {spans_.data() + f->firstSpan, f->spanCount};
    scanner.scan(points, count, winding, width, height, scanned_);
    add(hash, points, count, winding, width, height);
    return scanned_;
}

void FigureCache::clear() {
    figures_.clear();
    points_.clear();
    spans_.clear();
    // Old slots would index figures that are gone. The scratch list is left alone because add()
    // clears the cache while still holding spans there to store.
    if (!slots_.empty()) std::fill(slots_.begin(), slots_.end(), -1);
}

} // namespace pm
