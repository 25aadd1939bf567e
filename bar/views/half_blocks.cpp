/*
 * Turns an image into rows of coloured half blocks and works out the size to scale it to
 * beforehand. Colour state lives within one row: encodeRow starts with none and ends with a reset,
 * so no row depends on the one before.
 */
#include "half_blocks.h"

#include <algorithm>
#include <cstdio>

namespace barhost {

namespace {

constexpr const char* kUpperHalf = "\xE2\x96\x80";

void appendColor(std::string& out, int layer, QRgb c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "\x1b[%d;2;%d;%d;%dm", layer, qRed(c), qGreen(c), qBlue(c));
    out += buf;
}

std::string encodeRow(const QImage& img, int top) {
    std::string out;
    bool haveFg = false, haveBg = false;
    QRgb fg = 0, bg = 0;
    bool hasLower = top + 1 < img.height();
    for (int x = 0; x < img.width(); ++x) {
        QRgb upper = img.pixel(x, top);
        if (!haveFg || upper != fg) appendColor(out, 38, upper);
        fg = upper;
        haveFg = true;
        if (hasLower) {
            QRgb lower = img.pixel(x, top + 1);
            if (!haveBg || lower != bg) appendColor(out, 48, lower);
            bg = lower;
            haveBg = true;
        }
        out += kUpperHalf;
    }
    out += "\x1b[0m";
    return out;
}

} // namespace

std::vector<std::string> encodeHalfBlocks(const QImage& image) {
    // RGB32 carries no alpha, so comparing whole pixel values compares colours alone.
    QImage img = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::string> rows;
    for (int y = 0; y < img.height(); y += 2)
        rows.push_back(encodeRow(img, y));
    return rows;
}

QSize fitToCells(QSize image, int cols, int rows) {
    if (image.isEmpty() || cols < 1 || rows < 1) return QSize(0, 0);
    // A 400x40 image in 80x24 cells: the box is 80x40 pixels, the fitted size 80x8.
    QSize box(std::min(cols, image.width()), std::min(rows * 2, image.height()));
    QSize fitted = image.scaled(box, Qt::KeepAspectRatio);
    // Scaling a very flat image can round a side to 0; 1000x2 into 80 columns would.
    return QSize(std::max(1, fitted.width()), std::max(1, fitted.height()));
}

} // namespace barhost
