/*
 * Treats a tree of windows as one picture by turning the windows' y-up positions into y-down pixel
 * offsets from the top-level window's corner. Copying and hit testing both start at the top-level
 * window and recurse into shown children, adding each child's offset on the way down, while
 * locating a window walks the parent links upwards and adds the same offsets. Nothing is cached:
 * each call reads positions, styles and child order from the live window tree.
 */
#include "driver/wayland/tree_pixels.h"

#include "gpi/surface.h"
#include "pm/pmwin.h"
#include "win/window.h"

#include <QPainter>

#include <cstring>

namespace pm::wayland {

namespace {

bool shown(const Window& w) {
    return (w.style & WS_VISIBLE) != 0;
}

// A parent handle that no longer resolves also makes a window a top. The upward walks rely on this
// when they use the parent without a null check.
bool isTop(const Window& w) {
    return w.parent == HWND_DESKTOP || windowFromHandle(w.parent) == nullptr;
}

// Where a child's top-left corner lies inside its parent, y down.
QPoint childOffset(const Window& parent, const Window& child) {
    // A window's y counts up from its parent's bottom edge. With a parent 100 high and a child at
    // y 10, 20 high, the child's top lies 100 - 10 - 20 = 70 below the parent's top.
    return QPoint(child.x, parent.cy - child.y - child.cy);
}

void copyImagePart(const QImage& from, const QRect& part, const QPoint& origin, QImage& target) {
    // The part arrives in target coordinates and is moved into the image's own. Cutting it to the
    // image's bounds keeps the copy inside an image smaller than its window.
    const QRect source = part.translated(-origin) & from.rect();
    if (source.isEmpty()) return;
    const QPoint at = source.topLeft() + origin;
    // Raw row copies need the same four-byte layout on both sides. Other formats go through a
    // painter, whose Source mode replaces the target's pixels instead of blending with them.
    if (from.format() != QImage::Format_RGB32 || target.format() != QImage::Format_RGB32) {
        QPainter p(&target);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(at, from, source);
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(source.width()) * 4;
    for (int row = 0; row < source.height(); ++row)
        std::memcpy(target.scanLine(at.y() + row) + at.x() * 4,
                    from.constScanLine(source.y() + row) + source.x() * 4, bytes);
}

void paintWindow(const Window& w, const QPoint& origin, const QRect& clip, QImage& target) {
    // The children receive this area as their clip, so a window is cut by all its ancestors and
    // not just by its parent.
    const QRect area = QRect(origin, QSize(w.cx, w.cy)) & clip;
    if (area.isEmpty()) return;
    if (const QImage* image = w.surface ? surfaceImage(*w.surface) : nullptr;
        image && !image->isNull())
        copyImagePart(*image, area, origin, target);
    // Children are listed front first: the back ones are painted first.
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it)
        if (const Window* c = windowFromHandle(*it); c && shown(*c))
            paintWindow(*c, origin + childOffset(w, *c), area, target);
}

const Window* deepestAt(const Window& w, const QPoint& origin, const QPoint& point) {
    if (!QRect(origin, QSize(w.cx, w.cy)).contains(point)) return nullptr;
    // A child is searched only when the point is inside its parent, so parts that stick out of the
    // parent are not hit.
    for (HWND child : w.children) // front first: the first hit is on top
        if (const Window* c = windowFromHandle(child); c && shown(*c))
            if (const Window* hit = deepestAt(*c, origin + childOffset(w, *c), point)) return hit;
    return &w;
}

} // namespace

const Window& topOf(const Window& w) {
    const Window* at = &w;
    while (!isTop(*at))
        at = windowFromHandle(at->parent);
    return *at;
}

QRect rectInTop(const Window& w) {
    QPoint origin(0, 0);
    const Window* at = &w;
    while (!isTop(*at)) {
        const Window* parent = windowFromHandle(at->parent);
        // Visibility is tested before each step up, so the top-level window's own style is not
        // looked at.
        if (!shown(*at)) return QRect();
        origin += childOffset(*parent, *at);
        at = parent;
    }
    return QRect(origin, QSize(w.cx, w.cy));
}

void copyTreePixels(const Window& top, const QRect& area, QImage& target) {
    // The cut to the target's bounds matters for memory too: the row copies write without
    // checking.
    paintWindow(top, QPoint(0, 0), area & target.rect(), target);
}

const Window* windowAt(const Window& top, QPoint point) {
    return deepestAt(top, QPoint(0, 0), point);
}

} // namespace pm::wayland
