// Room for each clock's caption (clock_caption.h): a strip under the clock,
// as wide as the clock, in the bar and not in the clock's own window, so the
// plug-in's face keeps all of the size it was given. It is a step of its own
// after layoutBar: the clocks keep their sizes and the bar grows by the
// strips (in a row one strip's height for all, in a stack one per caption).
#pragma once

#include "bar_layout.h"

#include <QString>

#include <optional>
#include <vector>

namespace barhost {

inline constexpr LONG kCaptionLogical = 14; // the strip's height

// Makes room under each clock whose `captioned` is true, in device pixels at `scale`.
void addCaptions(BarGeometry& g, const std::vector<bool>& captioned, double scale);

// Which clocks have a caption: a label, or a zone of their own.
std::vector<bool> captionedClocks(const BarConfig& config);

// layoutBar and addCaptions; the strips are taken from the room first, so the
// bar with its captions still fits.
BarGeometry layoutBarWithCaptions(const BarConfig& config, double scale,
                                  std::optional<SIZEL> room = std::nullopt);

} // namespace barhost
