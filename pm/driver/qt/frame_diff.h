// What a window's next frame changes on screen. A clock repaints its whole
// window every second while only a digit or two differ; sending the window
// system just those pixels is most of the cost of a tick.
#pragma once

#include <QImage>
#include <QRect>
#include <span>
#include <vector>

namespace pm::qt {

class FrameDiff {
  public:
    // Columns that change less than this far apart are sent as one rectangle.
    static constexpr int kJoinGap = 8;

    // The pixels of `frame` inside `area` that differ from the frame last
    // shown, in device pixels, as column bands (each as high as the changes
    // within it); those become the shown ones. Empty when nothing differs. A
    // frame of another size or format than the last one changes all of `area`.
    // The bands stay valid until the next call; the same memory serves every
    // call, so a tick allocates nothing here.
    const std::vector<QRect>& take(const QImage& frame, const QRect& area);
    // The same for several disjoint areas, shown together: the bands of each.
    const std::vector<QRect>& take(const QImage& frame, std::span<const QRect> areas);

    // The first and last row in which each column changed (-1: none).
    struct ColumnRows {
        std::vector<int> top, bottom;
    };

  private:
    QImage shown_;
    ColumnRows columns_;
    std::vector<QRect> changed_;
};

} // namespace pm::qt
