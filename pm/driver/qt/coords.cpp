/*
 * Converts sizes, points and rectangles between the two systems by scaling with the primary
 * screen's pixel ratio and flipping y against a height in device pixels. The flip is done on the
 * device pixel side: after scaling when coming from Qt, before it when going there. Sizes and
 * window positions round to nearest, points round down to the pixel that holds them, and covering
 * rectangles round outward.
 */
#include "driver/qt/coords.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace pm::qt {

qreal devicePixelRatio() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1.0;
}

SIZEL screenDeviceSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return SIZEL{0, 0};
    const qreal dpr = s->devicePixelRatio();
    const QSize size = s->geometry().size();
    return SIZEL{static_cast<LONG>(std::lround(size.width() * dpr)),
                 static_cast<LONG>(std::lround(size.height() * dpr))};
}

RECTL screenDeviceWorkArea() {
    const SIZEL screen = screenDeviceSize();
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return RECTL{0, 0, screen.cx, screen.cy};
    const qreal dpr = s->devicePixelRatio();
    // Available geometry is in global coordinates; subtracting the screen's own corner makes it
    // relative to that screen. With a 30 pixel bar on top of a 1080 high screen at ratio 1, top is
    // 30 and height 1050, giving yBottom 0 and yTop 1050.
    const QRect a = s->availableGeometry().translated(-s->geometry().topLeft());
    const auto device = [dpr](int v) { return static_cast<LONG>(std::lround(v * dpr)); };
    const LONG top = device(a.top()), height = device(a.height());
    return RECTL{device(a.left()), screen.cy - top - height, device(a.left()) + device(a.width()),
                 screen.cy - top};
}

namespace {
int toLogical(LONG device, qreal dpr) {
    return static_cast<int>(std::lround(device / dpr));
}
} // namespace

QRect toQtGeometry(LONG x, LONG y, LONG cx, LONG cy, LONG parentCy) {
    const qreal dpr = devicePixelRatio();
    // PM's y is the bottom edge, Qt wants the top one: y 10 and cy 20 in a parent 100 high give
    // top 70, which is logical 35 at ratio 2.
    const LONG top = parentCy - (y + cy);
    return QRect(toLogical(x, dpr), toLogical(top, dpr), toLogical(cx, dpr), toLogical(cy, dpr));
}

POINTL fromQtPosition(const QPoint& topLeft, LONG cy, LONG parentCy) {
    const qreal dpr = devicePixelRatio();
    const auto x = static_cast<LONG>(std::lround(topLeft.x() * dpr));
    const auto top = static_cast<LONG>(std::lround(topLeft.y() * dpr));
    return POINTL{x, parentCy - top - cy};
}

POINTL toPmPoint(const QPointF& logical, LONG cy) {
    const qreal dpr = devicePixelRatio();
    const auto x = static_cast<LONG>(std::floor(logical.x() * dpr));
    const auto row = static_cast<LONG>(std::floor(logical.y() * dpr));
    // The extra 1 is there because rows are counted, not edges: in a window 100 high, row 0
    // becomes y 99 and row 99 becomes y 0.
    return POINTL{x, cy - 1 - row};
}

QRect toQtRect(const RECTL& r, LONG cy) {
    const qreal dpr = devicePixelRatio();
    const int left = static_cast<int>(std::floor(r.xLeft / dpr));
    const int top = static_cast<int>(std::floor((cy - r.yTop) / dpr));
    const int right = static_cast<int>(std::ceil(r.xRight / dpr));
    const int bottom = static_cast<int>(std::ceil((cy - r.yBottom) / dpr));
    // QRect's corner constructor includes both corners, hence the 1 taken off. At ratio 1.5, xLeft
    // 1 and xRight 4 become 0 and 3, so logical columns 0 to 2.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

POINTL toDesktopPoint(const QPoint& global) {
    return toPmPoint(QPointF(global), screenDeviceSize().cy);
}

namespace {
QPoint& seenPointer() {
    static QPoint p;
    return p;
}
} // namespace

void notePointer(const QPoint& global) {
    seenPointer() = global;
}

QPoint lastSeenPointer() {
    return seenPointer();
}

QPoint fromDesktopPoint(const POINTL& desktop) {
    const qreal dpr = devicePixelRatio();
    const LONG row = screenDeviceSize().cy - 1 - desktop.y;
    return QPoint(static_cast<int>(desktop.x / dpr), static_cast<int>(row / dpr));
}

} // namespace pm::qt
