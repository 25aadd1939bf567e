// Where the bar's parts go: the grip, each clock, the bar on its screen and
// the strip of screen a docked bar reserves. Everything here is in device
// pixels with y upward (the PM desktop's coordinates); the settings hold
// logical pixels, which `scale` (device pixels per logical pixel) turns into
// device pixels.
#pragma once

#include "bar_config.h"

#include "pm/os2def.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace barhost {

inline constexpr LONG kGripLogical = 8;         // the handle at the bar's start
inline constexpr LONG kGapLogical = 2;          // between two clocks
inline constexpr LONG kFloatingTopLogical = 40; // a new floating bar, below the screen's top

struct BarGeometry {
    bool vertical = false; // docked at a side: the clocks stacked top to bottom
    SIZEL size{0, 0};
    RECTL grip{0, 0, 0, 0};    // bar coordinates, origin at its lower-left corner
    std::vector<RECTL> dots;   // the grip's marks
    std::vector<RECTL> clocks; // one per clock, in order
    bool shrunk = false;       // the clocks are shown smaller than their settings ask
    // One per clock under it, the caption's strip (caption_layout.h); an empty
    // rectangle for a clock without one. Empty when no clock has a caption.
    std::vector<RECTL> captions;
};

// The grip's marks for a grip of that rectangle.
std::vector<RECTL> gripDots(const RECTL& grip, bool vertical, double scale);

// Logical pixels to device pixels, to the nearest; a positive size stays at least 1.
LONG toDevice(LONG logical, double scale);
LONG toLogical(LONG device, double scale);

// Side docks stack the clocks; the others put them in a row. The bar is as
// thick as its thickest clock (at least as thick as its grip is long); a thinner one is centred
// across the bar, and the bar's own background shows around it and in the gaps. With a `room` (the
// screen), clocks that would make the bar longer or thicker than it are shown smaller, all in one
// proportion, until the bar fits: a bar past the screen's size would be put where its grip cannot
// be reached.
BarGeometry layoutBar(const BarConfig& config, double scale,
                      std::optional<SIZEL> room = std::nullopt);

// The bar's lower-left corner on a screen of `screen` device pixels. A docked
// bar starts at its edge's first corner (the grip on screen even when the bar
// is longer than the edge); a floating bar goes where it was left, or centred
// near the top the first time, and always keeps its grip on the screen.
POINTL placeBar(const BarConfig& config, const BarGeometry& g, SIZEL screen, double scale);
POINTL keepGripOnScreen(POINTL pos, const BarGeometry& g, SIZEL screen);

// _NET_WM_STRUT_PARTIAL for a bar at `pos`: left, right, top, bottom, then the
// first and last pixel along each of the four edges, in the window system's
// pixels (y down). Only what lies on the screen is reserved; all zero when floating.
std::array<std::uint32_t, 12> dockStrut(DockEdge edge, POINTL pos, SIZEL bar, SIZEL screen);

} // namespace barhost
