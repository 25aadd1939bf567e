// The tick's way to the screen on X11: the changed bands of a window's image
// go straight onto the X window that shows it (PutImage on Qt's own xcb
// connection), instead of through the widget's repaint, the backing store and
// its flush, which cost more than the clock's own painting. Only for a widget
// that shows nothing but its image, fully and alone; everything else, and
// every first paint, keeps Qt's way.
#pragma once

#include <QRect>

#include <vector>

class QImage;
class QWidget;

namespace pm::qt {

// Puts `bands` (device pixels of `image`) on the screen where `widget` shows
// them. False, having sent nothing, when they cannot go that way (not X11, a
// window or visual other than 24/32-bit true colour, a widget partly covered
// by another of its window, a fractional scale): the caller repaints then.
// `dpr` is the widget's device pixel ratio.
bool putBandsDirectly(const QWidget& widget, qreal dpr, const QImage& image,
                      const std::vector<QRect>& bands);

// Talks to the X server for the bands before the first window shows: what the
// program holds there stays the same from its first window on.
void prepareDirectBands();

} // namespace pm::qt
