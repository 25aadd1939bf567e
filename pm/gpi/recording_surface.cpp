// A surface that draws nothing and keeps every fill as data, exact to the
// integer vertex, for tests and SVG export.
#include "gpi/surface.h"
#include "pm/pmx_surface.h"

#include <algorithm>

namespace pm {
namespace {

// Appends each fill to a list in call order instead of painting it, so a caller can read back the
// exact coordinates, colour index and RGB value. Rectangles and paths share one record type, told
// apart by its kind, and a polygon is recorded as a path with a single figure. The free functions
// below check the surface's kind before casting to this class, then read or empty the list.
class RecordingSurface final : public Surface {
  public:
    RecordingSurface(LONG cx, LONG cy) : cx_(std::max<LONG>(cx, 0)), cy_(std::max<LONG>(cy, 0)) {}

    pmx::SurfaceKind kind() const override { return pmx::SurfaceKind::Recording; }
    LONG width() const override { return cx_; }
    LONG height() const override { return cy_; }
    // Only the reported size changes; fills already recorded keep their coordinates.
    void resize(LONG cx, LONG cy) override {
        cx_ = std::max<LONG>(cx, 0);
        cy_ = std::max<LONG>(cy, 0);
    }

    void fillRect(const RECTL& rect, LONG colorIndex, std::uint32_t rgb) override {
        // The rectangle is stored unclipped, even where it reaches past the surface.
        pmx::RecordedFill f{pmx::RecordedFill::Kind::Rect, colorIndex, rgb, rect, {}, {}, false};
        fills_.push_back(std::move(f));
    }

    void fillPolygon(const std::vector<POINTL>& points, LONG colorIndex,
                     std::uint32_t rgb) override {
        // A polygon of four points is recorded with figure sizes {4} and winding false.
        fillPath(points, {points.size()}, FillRule::EvenOdd, colorIndex, rgb);
    }

    void fillPath(const std::vector<POINTL>& points, const std::vector<std::size_t>& figureSizes,
                  FillRule rule, LONG colorIndex, std::uint32_t rgb) override {
        // Points and sizes are copied, as GpiFillPath clears its path right after the call.
        pmx::RecordedFill f{
            pmx::RecordedFill::Kind::Path, colorIndex, rgb, RECTL{0, 0, 0, 0}, points, figureSizes,
            rule == FillRule::Winding};
        fills_.push_back(std::move(f));
    }

    std::vector<pmx::RecordedFill> fills_;

  private:
    LONG cx_;
    LONG cy_;
};

} // namespace

std::unique_ptr<Surface> makeRecordingSurface(LONG cx, LONG cy) {
    return std::make_unique<RecordingSurface>(cx, cy);
}

// The reference is to the surface's own list, so it changes with later fills and must not outlive
// the surface.
const std::vector<pmx::RecordedFill>& recordedFills(const Surface& surface) {
    static const std::vector<pmx::RecordedFill> noFills; // made at first use, not at load
    if (surface.kind() != pmx::SurfaceKind::Recording) return noFills;
    return static_cast<const RecordingSurface&>(surface).fills_;
}

void clearRecordedFills(Surface& surface) {
    if (surface.kind() == pmx::SurfaceKind::Recording)
        static_cast<RecordingSurface&>(surface).fills_.clear();
}

} // namespace pm
