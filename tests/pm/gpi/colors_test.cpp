// The default colour table and the calls that set and read the current colour.
#include "pm/pm.h"
#include "pm/pmx_colors.h"
#include "pm/pmx_surface.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
    LONG index;
    // Laid out as 0xRRGGBB, so CLR_RED is 0xFF0000 and CLR_BLUE is 0x0000FF.
    std::uint32_t rgb;
};

// GoogleTest finds this overload by the argument's type, so a failing case shows its index instead
// of raw bytes.
void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << "index " << c.index;
}

// White and CLR_BACKGROUND share one value, as do black and CLR_NEUTRAL, so an index cannot be
// worked back from its RGB value. CLR_DEFAULT has no row and is tested on its own below.
const ColorCase kTable[] = {
    {CLR_WHITE, 0xFFFFFF},    {CLR_BLACK, 0x000000},    {CLR_BACKGROUND, 0xFFFFFF},
    {CLR_BLUE, 0x0000FF},     {CLR_RED, 0xFF0000},      {CLR_PINK, 0xFF00FF},
    {CLR_GREEN, 0x00FF00},    {CLR_CYAN, 0x00FFFF},     {CLR_YELLOW, 0xFFFF00},
    {CLR_NEUTRAL, 0x000000},  {CLR_DARKGRAY, 0x808080}, {CLR_DARKBLUE, 0x000080},
    {CLR_DARKRED, 0x800000},  {CLR_DARKPINK, 0x800080}, {CLR_DARKGREEN, 0x008000},
    {CLR_DARKCYAN, 0x008080}, {CLR_BROWN, 0x808000},    {CLR_PALEGRAY, 0xCCCCCC},
};

class DefaultColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(DefaultColor, TableAndQueryAgree) {
    const ColorCase c = GetParam();
    // No row holds this value, so a lookup that returned true without writing would fail the
    // comparison.
    std::uint32_t rgb = 0x123456;
    ASSERT_TRUE(pmx::colorRgb(c.index, &rgb));
    EXPECT_EQ(rgb, c.rgb);

    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 10, 10);
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, c.index), static_cast<LONG>(c.rgb));
    ASSERT_EQ(GpiSetColor(hps, c.index), TRUE);
    EXPECT_EQ(GpiQueryColor(hps), c.index);
    pmx::destroyMemoryPS(hps);
}

INSTANTIATE_TEST_SUITE_P(AllIndices, DefaultColor, ::testing::ValuesIn(kTable),
                         testnames::caseName);

// -4 and 16 lie just outside the accepted indices, 0x00FF0000 is an RGB value where an index
// belongs, and the last two are the ends of the 32-bit range. CLR_DEFAULT is not listed because
// GpiSetColor accepts it.
const LONG kUnknown[] = {-4, 16, 17, 100, -255, 0x00FF0000, INT32_MIN, INT32_MAX};

TEST(Colors, UnknownIndexIsNotInTheTable) {
    for (LONG index : kUnknown) {
        std::uint32_t rgb = 0xABCDEF;
        EXPECT_FALSE(pmx::colorRgb(index, &rgb)) << index;
        // A refused lookup must leave the caller's variable as it was.
        EXPECT_EQ(rgb, 0xABCDEFu) << index;
    }
}

TEST(Colors, UnknownIndexFailsAndKeepsTheCurrentColour) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 10, 10);
    // Red differs from the CLR_DEFAULT a new PS starts with, so a refusal that reset the colour
    // would show.
    ASSERT_EQ(GpiSetColor(hps, CLR_RED), TRUE);
    for (LONG index : kUnknown) {
        EXPECT_EQ(GpiSetColor(hps, index), FALSE) << index;
        EXPECT_EQ(GpiQueryColor(hps), CLR_RED) << index;
        EXPECT_EQ(GpiQueryRGBColor(hps, 0, index), GPI_ALTERROR) << index;
    }
    pmx::destroyMemoryPS(hps);
}

TEST(Colors, DefaultForegroundIsBlack) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 10, 10);
    EXPECT_EQ(GpiQueryColor(hps), CLR_DEFAULT);
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, CLR_DEFAULT), 0x000000);
    // Blue comes first so that going back to CLR_DEFAULT is a real change.
    ASSERT_EQ(GpiSetColor(hps, CLR_BLUE), TRUE);
    ASSERT_EQ(GpiSetColor(hps, CLR_DEFAULT), TRUE);
    EXPECT_EQ(GpiQueryColor(hps), CLR_DEFAULT);

    POINTL pts[] = {{0, 0}, {4, 0}, {4, 4}};
    GpiBeginPath(hps, 1);
    GpiMove(hps, &pts[0]);
    GpiLine(hps, &pts[1]);
    GpiLine(hps, &pts[2]);
    GpiEndPath(hps);
    ASSERT_EQ(GpiFillPath(hps, 1, FPATH_ALTERNATE), GPI_OK);
    auto fills = pmx::memoryPSRecording(hps);
    ASSERT_EQ(fills.size(), 1u);
    // The fill keeps the index as it was set, beside the RGB value it resolved to.
    EXPECT_EQ(fills[0].colorIndex, CLR_DEFAULT);
    EXPECT_EQ(fills[0].rgb, 0x000000u);
    pmx::destroyMemoryPS(hps);
}

TEST(Colors, QueryRgbRejectsUnknownOptions) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 10, 10);
    EXPECT_EQ(GpiQueryRGBColor(hps, LCOLOPT_REALIZED, CLR_RED), 0xFF0000);
    EXPECT_EQ(GpiQueryRGBColor(hps, 0x2, CLR_RED), GPI_ALTERROR);
    pmx::destroyMemoryPS(hps);
}

TEST(Colors, FillRectWithUnknownColourFailsAndDrawsNothing) {
    HPS hps = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 10, 10);
    RECTL r{0, 0, 5, 5};
    for (LONG index : kUnknown)
        EXPECT_EQ(WinFillRect(hps, &r, index), FALSE) << index;
    // GpiSetColor takes CLR_DEFAULT, but WinFillRect refuses it like an unknown index.
    EXPECT_EQ(WinFillRect(hps, &r, CLR_DEFAULT), FALSE);
    EXPECT_TRUE(pmx::memoryPSRecording(hps).empty());
    pmx::destroyMemoryPS(hps);
}

} // namespace
