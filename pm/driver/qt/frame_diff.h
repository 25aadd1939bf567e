// What a window's next frame changes on screen. A clock repaints its whole
// window every second while only a digit or two differ; sending the window
// system just those pixels is most of the cost of a tick.
#pragma once

#include <QImage>
#include <QRect>

namespace pm::qt {

class FrameDiff {
  public:
    // The bounding box, in device pixels, of the pixels of `frame` inside
    // `area` that differ from the frame last shown; those become the shown
    // ones. Empty when nothing differs. A frame of another size or format
    // than the last one changes all of `area`.
    QRect take(const QImage& frame, const QRect& area);

  private:
    QImage shown_;
};

} // namespace pm::qt
