// Pictures as terminal text: each character cell shows two pixels, the upper
// one as the foreground of U+2580 (upper half block), the lower one as its
// background, both in 24-bit colour.
#pragma once

#include <QImage>
#include <QSize>

#include <string>
#include <vector>

namespace barhost {

// One string per cell row (two pixel rows), each ending with an attribute reset.
// A colour is written only when it differs from the cell before; an odd last
// pixel row leaves the terminal's own background under it.
std::vector<std::string> encodeHalfBlocks(const QImage& image);

// The largest size with the image's aspect ratio that fits cols x rows cells
// (a cell is one pixel wide and two high); never larger than the image itself.
QSize fitToCells(QSize image, int cols, int rows);

} // namespace barhost
