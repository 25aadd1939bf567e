// A top-level window and its shown descendants as one picture: what the
// compositor shows of a window tree is the one buffer of its top-level
// surface. Device pixels with the origin at the top-level's top-left, y down.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

namespace pm {
struct Window;
}

namespace pm::wayland {

// Where `w` lies in its top-level window (clipped by nothing); an empty
// rectangle when it or one of its parents is hidden.
QRect rectInTop(const Window& w);
// The top-level window of `w` (itself when it is one).
const Window& topOf(const Window& w);
// Copies `area` of what `top` and its shown descendants show into `target`
// (the top-level's size), children over parents, each clipped by its parent.
// Parts of a window not painted yet keep what `target` held.
void copyTreePixels(const Window& top, const QRect& area, QImage& target);
// The deepest shown window of the tree under `point`; `top` itself when no
// child is there, nullptr outside it.
const Window* windowAt(const Window& top, QPoint point);

} // namespace pm::wayland
