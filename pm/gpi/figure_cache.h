// The spans of the figures filled lately, by their corners: a clock fills the
// same hundred segments every second (a segment lit or not is a colour, not
// another figure), and finding a figure's pixels costs more than filling them.
// Bounded: past its room the cache starts again empty, so a window that
// changes size or a face of many figures costs a scan per figure, as without it.
#pragma once

#include "gpi/scan_fill.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pm {

class FigureCache {
  public:
    static constexpr std::size_t kMaxFigures = 512;
    static constexpr std::size_t kMaxSpans = 16384;

    // The spans of the figure, from the cache or from `scanner` (and then
    // kept). Valid until the next call.
    std::span<const PixelSpan> spans(const PixelPoint* points, std::size_t count, bool winding,
                                     int width, int height, FigureScanner& scanner);

    std::size_t figures() const { return figures_.size(); }
    void clear();

  private:
    struct Figure {
        std::uint64_t hash;
        std::uint32_t firstPoint, pointCount;
        std::uint32_t firstSpan, spanCount;
        int width, height;
        bool winding;
    };
    static std::uint64_t hashOf(const PixelPoint* points, std::size_t count, bool winding,
                                int width, int height);
    const Figure* find(std::uint64_t hash, const PixelPoint* points, std::size_t count,
                       bool winding, int width, int height) const;
    void add(std::uint64_t hash, const PixelPoint* points, std::size_t count, bool winding,
             int width, int height);

    std::vector<Figure> figures_;
    std::vector<std::int32_t> slots_; // open addressing into figures_, -1 empty
    std::vector<PixelPoint> points_;
    std::vector<PixelSpan> spans_;
    std::vector<PixelSpan> scanned_; // the scanner's output before it is kept
};

} // namespace pm
