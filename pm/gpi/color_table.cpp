// The default colour table: the indices a presentation space accepts and the
// RGB each one shows.
#include "pm/pmgpi.h"
#include "pm/pmx_colors.h"

#include <array>

namespace {

constexpr LONG kFirstIndex = CLR_WHITE;
constexpr std::array<std::uint32_t, 18> kDefaultRgb = {
    0xFFFFFF, // CLR_WHITE
    0x000000, // CLR_BLACK
    0xFFFFFF, // CLR_BACKGROUND
    0x0000FF, // CLR_BLUE
    0xFF0000, // CLR_RED
    0xFF00FF, // CLR_PINK
    0x00FF00, // CLR_GREEN
    0x00FFFF, // CLR_CYAN
    0xFFFF00, // CLR_YELLOW
    0x000000, // CLR_NEUTRAL
    0x808080, // CLR_DARKGRAY
    0x000080, // CLR_DARKBLUE
    0x800000, // CLR_DARKRED
    0x800080, // CLR_DARKPINK
    0x008000, // CLR_DARKGREEN
    0x008080, // CLR_DARKCYAN
    0x808000, // CLR_BROWN
    0xCCCCCC, // CLR_PALEGRAY
};

} // namespace

namespace pmx {

bool colorRgb(LONG colorIndex, std::uint32_t* rgb) {
    if (colorIndex < kFirstIndex || colorIndex > CLR_PALEGRAY) return false;
    if (rgb) *rgb = kDefaultRgb[static_cast<std::size_t>(colorIndex - kFirstIndex)];
    return true;
}

} // namespace pmx
