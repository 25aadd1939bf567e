// A recording as SVG: one group flipped so that its coordinates are the
// presentation space's own (x right, y up from the lower-left corner).
#include "pm/pmx_surface.h"

#include <cstdio>
#include <string>

namespace {

// The mask limits the value to six hex digits, so "#", the digits and the NUL exactly fill the
// eight bytes; 0x0000FF gives "#0000ff".
std::string hexColor(std::uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return buf;
}

std::string num(long long v) {
    return std::to_string(v);
}

std::string rectElement(const pmx::RecordedFill& f) {
    const RECTL& r = f.rect;
    // The lower edge serves as y because the enclosing group is flipped. Widening before the
    // subtraction keeps extreme LONG corners from overflowing.
    return "<rect x=\"" + num(r.xLeft) + "\" y=\"" + num(r.yBottom) + "\" width=\"" +
           num(static_cast<long long>(r.xRight) - r.xLeft) + "\" height=\"" +
           num(static_cast<long long>(r.yTop) - r.yBottom) + "\" fill=\"" + hexColor(f.rgb) +
           "\"/>\n";
}

std::string pathData(const pmx::RecordedFill& f) {
    std::string d;
    std::size_t i = 0;
    for (std::size_t size : f.figureSizes) {
        // i runs on through all the figures while k restarts, so each figure's first point gets
        // the "M". The bound on i stops the reading if the sizes add up to more than the points
        // held.
        for (std::size_t k = 0; k < size && i < f.points.size(); ++k, ++i) {
            if (!d.empty()) d += ' ';
            d += (k == 0 ? "M " : "L ") + num(f.points[i].x) + ' ' + num(f.points[i].y);
        }
        d += " Z";
    }
    return d;
}

std::string pathElement(const pmx::RecordedFill& f) {
    return "<path fill=\"" + hexColor(f.rgb) + "\" fill-rule=\"" +
           (f.winding ? "nonzero" : "evenodd") + "\" d=\"" + pathData(f) + "\"/>\n";
}

} // namespace

namespace pmx {

std::string recordingToSvg(const std::vector<RecordedFill>& fills, LONG cx, LONG cy) {
    const std::string w = num(cx), h = num(cy);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" +
                      h + "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
    // The matrix maps y to h - y: with h = 100, a point at y = 0 lands on SVG row 100, the bottom
    // edge.
    svg += "<g transform=\"matrix(1 0 0 -1 0 " + h + ")\">\n";
    // SVG paints in document order, so later fills cover earlier ones as they did when recorded.
    for (const RecordedFill& f : fills)
        svg += f.kind == RecordedFill::Kind::Rect ? rectElement(f) : pathElement(f);
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace pmx
