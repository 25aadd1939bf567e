// Extensions that hand out images (QtGui): for the host and the tests, never
// the plug-in. They need no display and work under either driver.
#pragma once

#include "os2def.h"

#include <QImage>

namespace pmx {
// A copy of the window's backing image, device pixels, top row first.
QImage windowImage(HWND hwnd);
// A copy of an image memory PS's surface, top row first (null image otherwise).
QImage memoryPSImage(HPS hps);
} // namespace pmx
