// A drawing surface: what a presentation space draws into. Coordinates are
// the presentation space's own: device pixels, origin lower-left, y up.
#pragma once

#include "pm/os2def.h"
#include "pm/pmx_surface.h"

#include <cstddef>
#include <memory>
#include <vector>

class QImage;
class QString;

namespace pm {

enum class FillRule { EvenOdd, Winding };

class Surface {
  public:
    virtual ~Surface() = default;
    virtual pmx::SurfaceKind kind() const = 0;
    virtual LONG width() const = 0;
    virtual LONG height() const = 0;
    // Resizes, keeping what fits (image) or the recording (recording).
    virtual void resize(LONG cx, LONG cy) = 0;
    // Fills the rectangle [xLeft, xRight) x [yBottom, yTop) in a colour already
    // resolved from the index.
    virtual void fillRect(const RECTL& rect, LONG colorIndex, std::uint32_t rgb) = 0;
    // Fills the closed polygon with the even-odd rule; points as laid (the
    // closing point included when the outline returns to its start).
    virtual void fillPolygon(const std::vector<POINTL>& points, LONG colorIndex,
                             std::uint32_t rgb) = 0;
    // Fills several closed figures as one area: `points` holds the figures one
    // after the other, figureSizes[i] points each (summing to points.size()).
    virtual void fillPath(const std::vector<POINTL>& points,
                          const std::vector<std::size_t>& figureSizes, FillRule rule,
                          LONG colorIndex, std::uint32_t rgb) = 0;
    // One line of text in the rectangle (WinDrawText's DT_ placement flags);
    // how many characters were drawn. A recording keeps fills only.
    virtual long drawText(const RECTL& rect, const QString& text, ULONG flags, std::uint32_t rgb) {
        (void)rect, (void)text, (void)flags, (void)rgb;
        return 0;
    }
};

std::unique_ptr<Surface> makeImageSurface(LONG cx, LONG cy);
std::unique_ptr<Surface> makeRecordingSurface(LONG cx, LONG cy);

// The image of an image surface (device pixels, top row first, Format_RGB32);
// nullptr for a recording surface.
const QImage* surfaceImage(const Surface& surface);
// Moves an image surface's pixels into `image` (same size, format and row
// length; memory a driver chose, such as memory the window system reads
// itself), which the surface paints into from then on. False, changing
// nothing, for anything else. A resize gives the surface memory of its own again.
bool adoptSurfacePixels(Surface& surface, QImage image);
// The fills kept by a recording surface, in drawing order (empty for an image surface).
const std::vector<pmx::RecordedFill>& recordedFills(const Surface& surface);
void clearRecordedFills(Surface& surface);

} // namespace pm
