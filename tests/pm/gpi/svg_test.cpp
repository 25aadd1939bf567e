// A recording written out as SVG text.
#include "path_helpers.h"
#include "pm/pmx_surface.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// PS coordinates grow upwards and SVG's grow downwards. The points are written unchanged and the
// group's matrix flips them with y' = 30 - y, so a point at y 17 shows at 13.
TEST(RecordingSvg, RectAndPathExactly) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 40, 30);
    RECTL r{0, 0, 40, 30};
    WinFillRect(hps, &r, CLR_PALEGRAY);
    GpiSetColor(hps, CLR_DARKCYAN);
    gpitest::fillFigures(hps,
                         {{{11, 17}, {12, 18}, {20, 18}, {21, 17}, {20, 16}, {12, 16}, {11, 17}}});
    const std::string svg = pmx::recordingToSvg(pmx::memoryPSRecording(hps), 40, 30);
    EXPECT_EQ(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" "
                   "viewBox=\"0 0 40 30\">\n"
                   "<g transform=\"matrix(1 0 0 -1 0 30)\">\n"
                   "<rect x=\"0\" y=\"0\" width=\"40\" height=\"30\" fill=\"#cccccc\"/>\n"
                   "<path fill=\"#008080\" fill-rule=\"evenodd\" "
                   "d=\"M 11 17 L 12 18 L 20 18 L 21 17 L 20 16 L 12 16 L 11 17 Z\"/>\n"
                   "</g>\n"
                   "</svg>\n");
    pmx::destroyMemoryPS(hps);
}

// With no fills, the frame and the flipping group are still written, so the result is a complete
// document.
TEST(RecordingSvg, EmptyRecording) {
    EXPECT_EQ(pmx::recordingToSvg({}, 3, 2),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"2\" "
              "viewBox=\"0 0 3 2\">\n"
              "<g transform=\"matrix(1 0 0 -1 0 2)\">\n"
              "</g>\n"
              "</svg>\n");
}

// Both figures go into one path element, each with its own M and Z. No colour was set, so the path
// comes out in the default black.
TEST(RecordingSvg, FiguresWindingAndExtremeRect) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 10, 10);
    gpitest::fillFigures(hps, {{{0, 0}, {9, 0}, {0, 9}}, {{-1, -2}, {-3, -4}}}, FPATH_WINDING);
    // The width is 2147483647 - (-2147483648) = 4294967295, which overflows 32-bit signed
    // arithmetic and must be computed in a wider type.
    RECTL r{INT_MIN, -1, INT_MAX, 1};
    WinFillRect(hps, &r, CLR_WHITE);
    const std::string svg = pmx::recordingToSvg(pmx::memoryPSRecording(hps), 10, 10);
    // Drops the header, which the tests above already compare. If no path was written, find gives
    // npos and substr throws, which fails the test.
    const std::string body = svg.substr(svg.find("<path"));
    EXPECT_EQ(body, "<path fill=\"#000000\" fill-rule=\"nonzero\" "
                    "d=\"M 0 0 L 9 0 L 0 9 Z M -1 -2 L -3 -4 Z\"/>\n"
                    "<rect x=\"-2147483648\" y=\"-1\" width=\"4294967295\" height=\"2\" "
                    "fill=\"#ffffff\"/>\n"
                    "</g>\n"
                    "</svg>\n");
    pmx::destroyMemoryPS(hps);
}

} // namespace
