#include "caption_layout.h"

#include "clock_caption.h"

#include <algorithm>

namespace barhost {

namespace {

void moveUp(RECTL& r, LONG by) {
    r.yBottom += by;
    r.yTop += by;
}

LONG countOf(const std::vector<bool>& captioned) {
    return static_cast<LONG>(std::count(captioned.begin(), captioned.end(), true));
}

} // namespace

std::vector<bool> captionedClocks(const BarConfig& config) {
    std::vector<bool> out;
    for (const ClockConfig& c : config.clocks)
        out.push_back(!clockCaption(c).isEmpty());
    return out;
}

void addCaptions(BarGeometry& g, const std::vector<bool>& captioned, double scale) {
    const LONG n = countOf(captioned);
    if (n == 0) return;
    const LONG h = toDevice(kCaptionLogical, scale);
    // Everything moves up by all the strips below it: in a row one strip
    // under every clock, in a stack the strips of the clocks further down.
    const LONG total = g.vertical ? h * n : h;
    g.size.cy += total;
    if (g.vertical) {
        moveUp(g.grip, total);
    } else {
        g.grip.yTop += total; // the grip runs the bar's whole thickness
    }
    g.dots = gripDots(g.grip, g.vertical, scale);
    LONG above = 0; // strips of the clocks before this one in a stack
    g.captions.assign(g.clocks.size(), RECTL{0, 0, 0, 0});
    for (std::size_t i = 0; i < g.clocks.size(); ++i) {
        RECTL& clock = g.clocks[i];
        moveUp(clock, g.vertical ? total - above : total);
        const bool has = i < captioned.size() && captioned[i];
        if (!has) continue;
        g.captions[i] = RECTL{clock.xLeft, clock.yBottom - h, clock.xRight, clock.yBottom};
        above += h;
    }
}

BarGeometry layoutBarWithCaptions(const BarConfig& config, double scale,
                                  std::optional<SIZEL> room) {
    const std::vector<bool> captioned = captionedClocks(config);
    const LONG n = countOf(captioned);
    const bool vertical = config.edge == DockEdge::Left || config.edge == DockEdge::Right;
    if (room && n > 0) {
        const LONG h = toDevice(kCaptionLogical, scale);
        room->cy = std::max<LONG>(1, room->cy - (vertical ? h * n : h));
    }
    BarGeometry g = layoutBar(config, scale, room);
    addCaptions(g, captioned, scale);
    return g;
}

} // namespace barhost
