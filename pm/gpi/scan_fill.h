// The pixels of a figure whose corners lie on whole pixels, found the way
// Qt's aliased rasteriser finds them (16.16 fixed point, each row sampled at
// its centre), so that a figure filled here and one filled by QPainter cover
// the same pixels — ties on slanted edges included. A clock's segments are
// such figures, and filling them here costs a tenth of a QPainter fill.
#pragma once

#include <cstddef>
#include <vector>

namespace pm {

struct PixelPoint {
    int x;
    int y; // image rows, top down
};

struct PixelSpan {
    int y;
    int x0;
    int x1; // exclusive
};

// Keeps its working room from one figure to the next: a clock scans a
// hundred figures a frame.
class FigureScanner {
  public:
    // The spans of the closed figure inside [0, width) x [0, height), row by
    // row. Corners must lie within a few pixels of the image (the caller clips
    // others).
    void scan(const PixelPoint* points, std::size_t count, bool winding, int width, int height,
              std::vector<PixelSpan>& out);

    struct Edge {
        int top, bottom; // first and last row sampled
        int x;           // 16.16, at row `top`, plus half a pixel
        int step;        // 16.16 per row
        int winding;
    };
    struct Crossing {
        int x;
        int winding;
    };

  private:
    std::vector<Edge> edges_;
    std::vector<Crossing> row_;
};

} // namespace pm
