// PM coordinates (device pixels, origin lower-left, y up) and Qt's (logical
// pixels, origin top-left, y down) meet only here.
#pragma once

#include "pm/os2def.h"

#include <QPoint>
#include <QRect>

namespace pm::qt {

// Device pixels per logical pixel of the primary screen.
qreal devicePixelRatio();
// The screen in device pixels.
SIZEL screenDeviceSize();
// What the window manager leaves free of docked bars (its work area), as a
// desktop rectangle in device pixels; the whole screen when it says nothing.
RECTL screenDeviceWorkArea();

// A window rectangle (x, y, cx, cy in the parent's PM coordinates) as a Qt
// geometry inside a parent `parentCy` device pixels high.
QRect toQtGeometry(LONG x, LONG y, LONG cx, LONG cy, LONG parentCy);
// The other way: where a window `cy` device pixels high stands in a parent
// `parentCy` high, from its Qt top-left corner (logical).
POINTL fromQtPosition(const QPoint& topLeft, LONG cy, LONG parentCy);
// A point inside a widget (logical) as PM window coordinates in a window
// `cy` device pixels high: pixel rows count from the bottom row, 0.
POINTL toPmPoint(const QPointF& logical, LONG cy);
// A PM rectangle [xLeft, xRight) x [yBottom, yTop) of a window `cy` high, as
// the logical rectangle that covers it.
QRect toQtRect(const RECTL& r, LONG cy);
// A screen point (logical, global) as desktop coordinates, and back.
POINTL toDesktopPoint(const QPoint& global);
QPoint fromDesktopPoint(const POINTL& desktop);

// The pointer's last known screen position (logical, global): noted from
// every mouse event and every query of the window system.
void notePointer(const QPoint& global);
QPoint lastSeenPointer();

} // namespace pm::qt
