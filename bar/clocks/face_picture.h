// One clock window of the plug-in, painted once off the screen: what the
// snapshot command writes and what the bar's icon shows.
#pragma once

#include "clock_contract/clock_block.h"
#include "command_line.h"
#include "plugin_module.h"

#include <QImage>
#include <QString>

#include <string>

namespace barhost {

struct FacePicture {
    QImage image;    // the window's pixels, top row first (a PNG picture)
    std::string svg; // the outlines it filled, when asked for
    ClockSettings settings{0, 0, 0, 0, 0, 0, 0}; // the words it was painted with
    bool backgroundOnly = false;                 // nothing but one colour was painted
};

// Paints a cx x cy clock window at the clock source's time: a new clock, as
// the plug-in sets one up, with the words given written over its defaults
// before its first paint, in `zone` (empty: the system's). False when the
// clock window cannot be made.
bool paintFace(HAB hab, const PluginClass& cls, const GivenWords& words, const QString& zone,
               LONG cx, LONG cy, bool svg, FacePicture* out);

} // namespace barhost
