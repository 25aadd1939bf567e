// Pictures of a dialog for the tests of focus indication: where a control
// shows on screen inside the dialog's picture, and whether its pixels changed.
// Header only: the window core's tests, which link no widgets, never use it.
#pragma once

#include "pm/pm.h"
#include "pm/pmx_qt.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace pmtest {

// The part of the control's window that shows (a closed drop-down list shapes
// its window to the box), in the coordinates of pmx::grabWindow(dialog).
inline QRect shownRect(HWND control) {
    QWidget* w = pmx::windowWidget(control);
    if (!w) return {};
    const QRect local = w->mask().isEmpty() ? w->rect() : w->mask().boundingRect();
    return QRect(w->mapTo(w->window(), local.topLeft()), local.size());
}

inline bool samePixels(const QImage& a, const QImage& b, const QRect& r) {
    return a.copy(r) == b.copy(r);
}

// The picture with these windows' whole rectangles painted over.
inline QImage without(QImage picture, std::initializer_list<HWND> controls) {
    QPainter p(&picture);
    for (HWND h : controls) {
        QWidget* w = pmx::windowWidget(h);
        if (w) p.fillRect(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()), Qt::black);
    }
    return picture;
}

} // namespace pmtest
