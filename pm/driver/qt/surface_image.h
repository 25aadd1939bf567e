// The image of an image surface (device pixels, top row first); nullptr for a
// recording surface.
#pragma once

#include "gpi/surface.h"

class QImage;

namespace pm {
const QImage* surfaceImage(const Surface& surface);
}
