// The figure scanner against QPainter's aliased fill: the same pixels for every
// figure with whole-pixel corners, whatever its edges' slopes and ties.
#include "gpi/scan_fill.h"
#include "support/case_names.h"
#include "support/image_printers.h"

#include <QImage>
#include <QPainter>
#include <QPointF>

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pm::PixelPoint;

// The reference image: black figure on white, drawn by QPainter with the same corners and fill
// rule as the scanner is given.
QImage byQt(const std::vector<PixelPoint>& pts, bool winding, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(0xFFFFFFFF);
    std::vector<QPointF> q;
    for (const PixelPoint& p : pts)
        q.emplace_back(p.x, p.y);
    QPainter painter(&img);
    // With antialiasing on, edge pixels would be grey, and with a pen the outline would cover
    // pixels outside the fill. Both must be off for a pixel-by-pixel comparison.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0));
    painter.drawPolygon(q.data(), int(q.size()), winding ? Qt::WindingFill : Qt::OddEvenFill);
    return img;
}

// Turns the scanner's spans into an image of the same format and colours as byQt, so that the two
// can be compared with ==.
QImage byScan(const std::vector<PixelPoint>& pts, bool winding, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(0xFFFFFFFF);
    std::vector<pm::PixelSpan> spans;
    pm::FigureScanner().scan(pts.data(), pts.size(), winding, w, h, spans);
    // A span covers x0 up to but not including x1. The pixels are set unclipped, so the scanner
    // has to keep its spans within w and h itself.
    for (const pm::PixelSpan& s : spans)
        for (int x = s.x0; x < s.x1; ++x)
            img.setPixel(x, s.y, 0xFF000000);
    return img;
}

// Prints all that is needed to rebuild a failing figure as a fixed case: size, fill rule and
// corners.
std::string describe(const std::vector<PixelPoint>& pts, bool winding, int w, int h) {
    std::ostringstream out;
    out << w << "x" << h << (winding ? " winding:" : " even-odd:");
    for (const PixelPoint& p : pts)
        out << " (" << p.x << "," << p.y << ")";
    return out.str();
}

struct FigureCase {
    const char* name;
    int w, h;
    std::vector<PixelPoint> points;
};

void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.name;
}

class ScanFill : public testing::TestWithParam<FigureCase> {};

// Runs each figure under both fill rules, since a figure that crosses itself can cover different
// pixels under each.
TEST_P(ScanFill, CoversWhatQPainterCovers) {
    const FigureCase& c = GetParam();
    for (bool winding : {false, true})
        EXPECT_EQ(byScan(c.points, winding, c.w, c.h), byQt(c.points, winding, c.w, c.h))
            << describe(c.points, winding, c.w, c.h);
}

// The corners may lie on the far edges or beyond them, as in "past every side" with -1 and 7 on a
// 6 by 6 image. "no area" runs out and back along one line.
INSTANTIATE_TEST_SUITE_P(
    Figures, ScanFill,
    testing::Values(
        FigureCase{"rectangle", 6, 5, {{1, 3}, {4, 3}, {4, 5}, {1, 5}}},
        FigureCase{"triangle on the diagonal", 5, 5, {{0, 5}, {5, 5}, {0, 0}}},
        FigureCase{"triangle on the other diagonal", 4, 4, {{0, 4}, {4, 4}, {4, 0}}},
        FigureCase{"bow tie", 8, 4, {{0, 4}, {8, 0}, {8, 4}, {0, 0}}},
        FigureCase{"hexagonal segment", 20, 8, {{2, 4}, {5, 1}, {15, 1}, {18, 4}, {15, 7}, {5, 7}}},
        FigureCase{"shallow slope", 30, 4, {{0, 0}, {29, 1}, {29, 4}, {0, 3}}},
        FigureCase{"steep thirds", 6, 30, {{1, 0}, {2, 30}, {5, 30}, {4, 0}}},
        FigureCase{"past every side", 6, 6, {{-1, -1}, {7, 2}, {3, 7}}},
        FigureCase{"no area", 8, 8, {{1, 1}, {7, 7}, {1, 1}}}),
    testnames::caseName);

// Thousands of figures with random corners in and just around the image.
TEST(ScanFillRandom, CoversWhatQPainterCovers) {
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
    // figure comes up again in the next run.
    std::mt19937 rng(20261216);
    // Stops after five mismatches, so that a broken scanner does not flood the output.
    int mismatches = 0;
    for (int i = 0; i < 20000 && mismatches < 5; ++i) {
        // Every tenth image may be up to 120 pixels a side, the others up to 24. Each figure has 3
        // to 8 corners, from -1 to one past the far edge: -1 to 25 for a width of 24.
        const int size = i % 10 == 0 ? 120 : 24;
        const int w = 1 + int(rng() % size), h = 1 + int(rng() % size);
        std::vector<PixelPoint> pts(3 + rng() % 6);
        for (PixelPoint& p : pts)
            p = {int(rng() % (w + 3)) - 1, int(rng() % (h + 3)) - 1};
        const bool winding = rng() % 2;
        if (byScan(pts, winding, w, h) != byQt(pts, winding, w, h)) {
            ++mismatches;
            ADD_FAILURE() << describe(pts, winding, w, h);
        }
    }
}

} // namespace
