// One clock window of the plug-in, painted once off the screen: what the
// snapshot command writes and what the bar's icon shows.
#pragma once

#include "plugin/clock_data.h"
#include "plugin_module.h"

#include <QImage>

#include <string>

namespace barhost {

struct FacePicture {
    QImage image;    // the window's pixels, top row first (a PNG picture)
    std::string svg; // the outlines it filled, when asked for
};

// Paints a cx x cy clock window with these settings words at the clock
// source's time. False when the clock window cannot be made.
bool paintFace(HAB hab, const PluginClass& cls, const ClockSettings& words, LONG cx, LONG cy,
               bool svg, FacePicture* out);

} // namespace barhost
