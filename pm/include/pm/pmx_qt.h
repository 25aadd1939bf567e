// Extensions that hand out Qt types: for the host and the tests, never the plug-in.
// The widget ones work under the Qt driver only.
#pragma once

#include "os2def.h"
#include "pmx_image.h"

class QWidget;

namespace pmx {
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
} // namespace pmx
