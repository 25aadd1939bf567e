/*
 * Checks that a cache of scanned figures gives the same pixel spans as the scanner itself, on the
 * first request and on later ones. A request passes the corners, the fill rule flag, the image
 * size and a scanner for the cache to work with. Spans are turned into text so that whole results
 * compare as strings, and the count of kept figures tells a repeat from a new entry.
 */
#include "gpi/figure_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes each span as "y:x0-x1 ". The end x1 is exclusive: a box from 2 to 6 cut by an image 5
// wide reads "2-5", and the last pixel of that image is 4.
std::string text(std::span<const pm::PixelSpan> spans) {
    std::string s;
    for (const auto& p : spans)
        s += std::to_string(p.y) + ":" + std::to_string(p.x0) + "-" + std::to_string(p.x1) + " ";
    return s;
}

// Uses a new scanner and no cache, which gives an independent answer to compare with.
std::string scanned(const std::vector<pm::PixelPoint>& fig, int w = 20, int h = 10) {
    pm::FigureScanner scanner;
    std::vector<pm::PixelSpan> out;
    scanner.scan(fig.data(), fig.size(), false, w, h, out);
    return text(out);
}

const std::vector<pm::PixelPoint> kBox{{2, 1}, {6, 1}, {6, 4}, {2, 4}};
const std::vector<pm::PixelPoint> kSlant{{1, 1}, {9, 2}, {4, 8}};

TEST(FigureCache, GivesTheScannersSpansFirstTimeAndEveryTimeAfter) {
    pm::FigureCache cache;
    pm::FigureScanner scanner;
    EXPECT_EQ(text(cache.spans(kBox.data(), kBox.size(), false, 20, 10, scanner)),
              "1:2-6 2:2-6 3:2-6 ");
    EXPECT_EQ(text(cache.spans(kSlant.data(), kSlant.size(), false, 20, 10, scanner)),
              scanned(kSlant));
    EXPECT_EQ(cache.figures(), 2u);
    // The two figures take turns, so each lookup follows one for the other figure.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(text(cache.spans(kBox.data(), kBox.size(), false, 20, 10, scanner)),
                  "1:2-6 2:2-6 3:2-6 ");
        EXPECT_EQ(text(cache.spans(kSlant.data(), kSlant.size(), false, 20, 10, scanner)),
                  scanned(kSlant));
    }
    EXPECT_EQ(cache.figures(), 2u); // found, not scanned and kept again
}

// The same corners in an image of another size, or under the other rule, are another figure.
TEST(FigureCache, AnotherImageSizeOrRuleIsAnotherFigure) {
    pm::FigureCache cache;
    pm::FigureScanner scanner;
    cache.spans(kBox.data(), kBox.size(), false, 20, 10, scanner);
    // Rows 1 to 3 and columns 2 to 6 are cut to rows 1 and 2 and columns 2 to 5. Spans kept for
    // the 20 x 10 image would be wrong here.
    EXPECT_EQ(text(cache.spans(kBox.data(), kBox.size(), false, 5, 3, scanner)), "1:2-5 2:2-5 ");
    cache.spans(kBox.data(), kBox.size(), true, 20, 10, scanner);
    EXPECT_EQ(cache.figures(), 3u);
}

// Past its room the cache starts again, and what it gives stays right.
TEST(FigureCache, StartsAgainWhenFull) {
    pm::FigureCache cache;
    pm::FigureScanner scanner;
    // Each box is a different single pixel in row 0. The image is 1000 wide, so the expected text
    // holds only while kMaxFigures is at most 1000.
    for (int i = 0; i < int(pm::FigureCache::kMaxFigures); ++i) {
        const std::vector<pm::PixelPoint> box{{i, 0}, {i + 1, 0}, {i + 1, 1}, {i, 1}};
        ASSERT_EQ(text(cache.spans(box.data(), box.size(), false, 1000, 10, scanner)),
                  "0:" + std::to_string(i) + "-" + std::to_string(i + 1) + " ");
    }
    EXPECT_EQ(cache.figures(), pm::FigureCache::kMaxFigures);
    EXPECT_EQ(text(cache.spans(kBox.data(), kBox.size(), false, 1000, 10, scanner)),
              "1:2-6 2:2-6 3:2-6 ");
    // The figure that did not fit is now the only one kept.
    EXPECT_EQ(cache.figures(), 1u);
}

} // namespace
