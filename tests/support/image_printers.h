// How a failure shows a picture: its size, its format and the colours it
// holds, never its pixels one by one (a screen is megabytes of them).
#pragma once

#include "support/qt_printers.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

inline const char* formatName(QImage::Format f) {
    switch (f) {
    case QImage::Format_RGB32: return "RGB32";
    case QImage::Format_ARGB32: return "ARGB32";
    case QImage::Format_ARGB32_Premultiplied: return "ARGB32 premultiplied";
    case QImage::Format_RGB888: return "RGB888";
    case QImage::Format_Indexed8: return "Indexed8";
    default: return nullptr; // shown by its number
    }
}

// How often each colour is there, the most frequent first.
inline std::vector<std::pair<long, QRgb>> colourCounts(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::map<QRgb, long> counts;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            ++counts[argb.pixel(x, y)];
    std::vector<std::pair<long, QRgb>> byCount;
    for (auto [rgb, n] : counts)
        byCount.emplace_back(n, rgb);
    std::sort(byCount.rbegin(), byCount.rend());
    return byCount;
}

// "400x60 RGB32, 2 colours: #FF00FF00 x 23000, #FF000000 x 1000": the three most
// frequent colours and how often each is there.
inline void PrintTo(const QImage& image, std::ostream* os) {
    if (image.isNull()) {
        *os << "a null picture";
        return;
    }
    const char* format = formatName(image.format());
    *os << image.width() << "x" << image.height() << " ";
    if (format)
        *os << format;
    else
        *os << "format " << int(image.format());
    const auto byCount = colourCounts(image);
    *os << ", " << byCount.size() << " colours:";
    char hex[16];
    for (std::size_t i = 0; i < byCount.size() && i < 3; ++i) {
        std::snprintf(hex, sizeof hex, "#%08X", byCount[i].second);
        *os << (i ? ", " : " ") << hex << " x " << byCount[i].first;
    }
    if (byCount.size() > 3) *os << ", ...";
}
