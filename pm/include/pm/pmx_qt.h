// Extensions that hand out Qt types: for the host and the tests, never the plug-in.
#pragma once

#include "os2def.h"

#include <QImage>

class QWidget;

namespace pmx {
// A copy of the window's backing image, device pixels, top row first.
QImage windowImage(HWND hwnd);
// The Qt widget that stands for a window (Qt driver only), or nullptr.
QWidget* windowWidget(HWND hwnd);
// The window whose widget this is, or NULLHANDLE.
HWND windowFromWidget(const QWidget* widget);
// Puts a control's Qt widget into its window: made a child of the window's
// widget, kept filling it as the window moves and resizes, shown and enabled
// with it. The control keeps ownership and deletes the widget at WM_DESTROY
// (after setWindowContent(hwnd, nullptr)). Qt driver only; FALSE otherwise.
BOOL setWindowContent(HWND hwnd, QWidget* content);
// The window whose content (or whose content's descendant) this widget is.
HWND windowFromContent(const QWidget* widget);
// Everything the window and its descendants show, as on screen, top row first.
QImage grabWindow(HWND hwnd);
// A copy of an image memory PS's surface, top row first (null image otherwise).
QImage memoryPSImage(HPS hps);
} // namespace pmx
