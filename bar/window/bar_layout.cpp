#include "bar_layout.h"

#include <algorithm>
#include <cmath>

namespace barhost {

LONG toDevice(LONG logical, double scale) {
    const auto device = static_cast<LONG>(std::lround(logical * scale));
    return logical > 0 ? std::max<LONG>(device, 1) : device;
}

LONG toLogical(LONG device, double scale) {
    return scale > 0 ? static_cast<LONG>(std::lround(device / scale)) : device;
}

namespace {

bool isSide(DockEdge edge) {
    return edge == DockEdge::Left || edge == DockEdge::Right;
}

// Along: the direction the clocks follow each other; across: the bar's thickness.
struct Extent {
    LONG along;
    LONG across;
};

} // namespace

// Four 2-pixel marks down the middle of the grip's long side, 3 in from its edge.
std::vector<RECTL> gripDots(const RECTL& grip, bool vertical, double scale) {
    std::vector<RECTL> dots;
    const LONG size = toDevice(2, scale), in = toDevice(3, scale);
    const LONG centre = vertical ? (grip.xLeft + grip.xRight) / 2 : (grip.yBottom + grip.yTop) / 2;
    for (LONG offset : {-9, -3, 3, 9}) {
        const LONG along = centre + toDevice(offset, scale) - size / 2;
        if (vertical)
            dots.push_back(RECTL{along, grip.yTop - in - size, along + size, grip.yTop - in});
        else
            dots.push_back(RECTL{grip.xLeft + in, along, grip.xLeft + in + size, along + size});
    }
    return dots;
}

namespace {

// The one proportion that brings clocks of these extents into `room` beside
// the grip and the gaps; 1 when they fit as they are.
double fitProportion(const std::vector<Extent>& sizes, Extent room, LONG fixedAlong) {
    double along = 0, across = 0;
    for (const Extent& e : sizes) {
        along += e.along;
        across = std::max<double>(across, e.across);
    }
    double f = 1.0;
    if (along > 0 && fixedAlong + along > room.along)
        f = std::max<double>(room.along - fixedAlong, 1.0) / along;
    if (across > room.across && room.across > 0) f = std::min(f, room.across / across);
    return f;
}

} // namespace

BarGeometry layoutBar(const BarConfig& config, double scale, std::optional<SIZEL> room) {
    BarGeometry g;
    g.vertical = isSide(config.edge);
    const LONG grip = toDevice(kGripLogical, scale);
    const LONG gap = toDevice(kGapLogical, scale);
    std::vector<Extent> sizes;
    for (const ClockConfig& c : config.clocks) {
        const LONG w = toDevice(c.width, scale), h = toDevice(c.height, scale);
        sizes.push_back(g.vertical ? Extent{h, w} : Extent{w, h});
    }
    const LONG gaps = gap * static_cast<LONG>(sizes.empty() ? 0 : sizes.size() - 1);
    if (room) {
        const Extent r = g.vertical ? Extent{room->cy, room->cx} : Extent{room->cx, room->cy};
        const double f = fitProportion(sizes, r, grip + gaps);
        if (f < 1.0) {
            g.shrunk = true;
            for (Extent& e : sizes) // rounded down: the row must not pass the room
                e = Extent{std::max<LONG>(1, static_cast<LONG>(e.along * f)),
                           std::max<LONG>(1, static_cast<LONG>(e.across * f))};
        }
    }
    // Never thinner than its grip is long: a bar of thin clocks still has a
    // handle to take, and window managers push a window a pixel or two thin
    // at the screen's edge off the screen.
    LONG along = grip + gaps, across = grip;
    for (const Extent& e : sizes) {
        along += e.along;
        across = std::max(across, e.across);
    }
    g.size = g.vertical ? SIZEL{across, along} : SIZEL{along, across};

    // A row runs left to right after the grip; a stack runs down from the grip at the top.
    g.grip = g.vertical ? RECTL{0, along - grip, across, along} : RECTL{0, 0, grip, across};
    g.dots = gripDots(g.grip, g.vertical, scale);
    LONG at = grip;
    for (const Extent& e : sizes) {
        const LONG side = (across - e.across) / 2;
        if (g.vertical)
            g.clocks.push_back(RECTL{side, along - at - e.along, side + e.across, along - at});
        else
            g.clocks.push_back(RECTL{at, side, at + e.along, side + e.across});
        at += e.along + gap;
    }
    return g;
}

POINTL keepGripOnScreen(POINTL pos, const BarGeometry& g, SIZEL screen) {
    const LONG gripW = g.grip.xRight - g.grip.xLeft, gripH = g.grip.yTop - g.grip.yBottom;
    // The grip's lower-left corner may go anywhere that leaves the grip on the screen.
    const LONG gx = std::clamp<LONG>(pos.x + g.grip.xLeft, 0, std::max<LONG>(0, screen.cx - gripW));
    const LONG gy =
        std::clamp<LONG>(pos.y + g.grip.yBottom, 0, std::max<LONG>(0, screen.cy - gripH));
    return POINTL{gx - g.grip.xLeft, gy - g.grip.yBottom};
}

POINTL placeBar(const BarConfig& config, const BarGeometry& g, SIZEL screen, double scale) {
    const LONG top = screen.cy - g.size.cy; // the bar's y when its top touches the screen's
    switch (config.edge) {
    case DockEdge::Top: return POINTL{0, top};
    case DockEdge::Bottom: return POINTL{0, 0};
    case DockEdge::Left: return POINTL{0, top};
    case DockEdge::Right: return POINTL{std::max<LONG>(0, screen.cx - g.size.cx), top};
    case DockEdge::Floating: break;
    }
    POINTL pos;
    if (config.hasPosition) {
        pos = POINTL{toDevice(config.x, scale), toDevice(config.y, scale)};
    } else {
        // Centred when it fits; a bar wider than the screen starts at its left edge.
        pos.x = std::max<LONG>(0, (screen.cx - g.size.cx) / 2);
        pos.y = std::max<LONG>(0, top - toDevice(kFloatingTopLogical, scale));
    }
    return keepGripOnScreen(pos, g, screen);
}

std::array<std::uint32_t, 12> dockStrut(DockEdge edge, POINTL pos, SIZEL bar, SIZEL screen) {
    std::array<std::uint32_t, 12> s{};
    // The bar as the window system counts: y down from the screen's top, cut to the screen.
    const LONG left = std::max<LONG>(pos.x, 0), right = std::min(pos.x + bar.cx, screen.cx);
    const LONG top = std::max<LONG>(screen.cy - (pos.y + bar.cy), 0);
    const LONG bottom = std::min(screen.cy - pos.y, screen.cy);
    if (right <= left || bottom <= top) return s;
    auto u = [](LONG v) { return static_cast<std::uint32_t>(std::max<LONG>(v, 0)); };
    switch (edge) {
    case DockEdge::Left: s[0] = u(right), s[4] = u(top), s[5] = u(bottom - 1); break;
    case DockEdge::Right: s[1] = u(screen.cx - left), s[6] = u(top), s[7] = u(bottom - 1); break;
    case DockEdge::Top: s[2] = u(bottom), s[8] = u(left), s[9] = u(right - 1); break;
    case DockEdge::Bottom: s[3] = u(screen.cy - top), s[10] = u(left), s[11] = u(right - 1); break;
    case DockEdge::Floating: break;
    }
    return s;
}

} // namespace barhost
