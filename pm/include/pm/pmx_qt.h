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
// Everything the window and its descendants show, as on screen, top row first.
QImage grabWindow(HWND hwnd);
// A copy of an image memory PS's surface, top row first (null image otherwise).
QImage memoryPSImage(HPS hps);
} // namespace pmx
