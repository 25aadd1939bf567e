// The tick's way to the screen on X11: the changed bands of a window's image
// go straight onto the X window that shows it (PutImage on Qt's own xcb
// connection), instead of through the widget's repaint, the backing store and
// its flush, which cost more than the clock's own painting. Only for a widget
// that shows nothing but its image, fully and alone; everything else, and
// every first paint, keeps Qt's way.
#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <xcb/xcb.h>

#include <span>
#include <vector>

class QWidget;

namespace pm {
class Surface;
}

namespace pm::qt {

// What the server needs to know of one native window, asked once.
struct NativeWindow {
    xcb_window_t id = 0;
    bool takesOurPixels = false; // 24 or 32 bits deep, 8-8-8 true colour, 32 bits a pixel
    uint8_t depth = 0;
};

// Where one widget's pixels go on the server, worked out from the widget
// tree and kept while nothing in it changes (widgetEpoch()).
struct BandTarget {
    std::uint64_t generation = 0; // of the connection; 0: never worked out
    std::uint64_t epoch = 0;
    qreal dpr = 0;
    bool open = false; // false: the widget's pixels cannot go straight to the screen
    NativeWindow window;
    xcb_gcontext_t gc = 0;
    QPoint at; // the widget's place in the native window, device pixels
};

// Puts `bands` (device pixels of the image of `surface`) on the screen where
// `widget` shows them. False, having sent nothing, when they cannot go that
// way (not X11, a window or visual other than 24/32-bit true colour, a widget
// partly covered by another of its window, a fractional scale): the caller
// repaints then. `dpr` is the widget's device pixel ratio. Where the server
// can share memory with the program, the surface's pixels move into memory
// it reads itself at the first such call, and the bands go as boxes of it.
// `known` is where they went last time, brought up to date here.
bool putBandsDirectly(const QWidget& widget, qreal dpr, Surface& surface,
                      std::span<const QRect> bands, BandTarget& known);

// The surface's pixels are in memory the X server reads itself.
bool sharesPixelsWithServer(const Surface& surface);

// Talks to the X server for the bands before the first window shows: what the
// program holds there stays the same from its first window on.
void prepareDirectBands();

} // namespace pm::qt
