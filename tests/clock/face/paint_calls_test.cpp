/*
 * Runs the drawing functions against the fake platform and checks the calls they make, in order or
 * by number. The fixture resets the shared platform and installs a clock block and window; a test
 * then adjusts these, scripts the clock and paints. Short sequences are compared line by line.
 * Longer paints are checked by counting path fills, since a glyph costs one fill per lit segment
 * and the sum shows which glyphs were drawn.
 */
#include "clock_contract/clock_block.h"
#include "draw_glyph.h"
#include "fake_platform.h"
#include "paint_clock.h"
#include "segment_font.h"
#include "support/case_names.h"
#include "support/date_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The 7 comes back in the log as the first argument of WinQueryWindowPtr. The presentation space
// isn't logged, so kPS can't be seen in the expected lines.
constexpr HWND kWindow = 7;
constexpr HPS kPS = 3;

// Counts lines that start with prefix. rfind with position 0 can match only at the start, so
// \"GpiFillPath\" counts fills with any arguments while \"GpiFillPath(1,0)\" also pins them.
std::size_t Count(const Log& log, const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(
        log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Segments per glyph, counted by hand from the seven-segment shapes.
constexpr std::size_t kSegments[GLYPH_COUNT] = {6, 2, 5, 5, 4, 5, 6, 3, 7, 6, 2, 1};

class FaceCallsTest : public ::testing::Test {
  protected:
    // Tests start from a clock that shows all six fields in a 400 by 60 window. The platform keeps
    // a pointer to block_, so a test can change the settings afterwards and the next paint sees
    // them.
    void SetUp() override {
        fake::reset();
        std::memset(&block_, 0, sizeof block_);
        block_.settings = ClockSettings{CLOCKTYPE_CLOCK, 15, -1, 100, 1, 1, 0x3F};
        fake::platform().windowPtr = &block_;
        fake::platform().windowRect = RECTL{0, 0, 400, 60};
    }
    // Clears the log first, so a second paint in the same test is counted on its own, and returns
    // a copy that later calls can't change.
    Log Paint() {
        fake::platform().log.clear();
        PaintClock(kWindow, kPS);
        return fake::platform().log;
    }
    void ExpectLog(const Log& got, const Log& want) {
        EXPECT_EQ(got, want) << "got:\n" << fake::trace(got) << "want:\n" << fake::trace(want);
    }
    ClockData block_;
};

// The cell's middle line is at y = 5 + 4 * 3 = 17, and the inset of 1 leaves x 11 to 21 of the
// cell's 10 to 22. The outline reaches one pixel above and below that line. The path returns to
// its first point before it ends, and the option 0 selects the even-odd fill.
TEST_F(FaceCallsTest, SegmentIsOnePathFilledEvenOdd) {
    const POINTL origin{10, 5};
    DrawSegment(kPS, &origin, 3.0f, SEG_MIDDLE, 1);
    ExpectLog(fake::platform().log,
              {"GpiBeginPath(1)", "GpiMove(11,17)", "GpiLine(12,18)", "GpiLine(20,18)",
               "GpiLine(21,17)", "GpiLine(20,16)", "GpiLine(12,16)", "GpiLine(11,17)", "GpiEndPath",
               "GpiFillPath(1,0)"});
}

// A segment is identified by the point its path starts at, which differs between the nine segments
// of a cell.
struct GlyphFillCase {
    LONG glyph;
    std::vector<std::string> firstMoves; // one per fill, in order
};

void PrintTo(const GlyphFillCase& c, std::ostream* os) {
    *os << "glyph " << c.glyph;
}

// Adds WithParamInterface rather than TestWithParam, because FaceCallsTest already derives from
// Test and a second Test base would be ambiguous.
class GlyphFillTest : public FaceCallsTest, public ::testing::WithParamInterface<GlyphFillCase> {};

TEST_P(GlyphFillTest, OneFillPerSegmentInRowOrder) {
    const POINTL origin{10, 5};
    DrawGlyph(kPS, &origin, 3.0f, GetParam().glyph, 1);
    const Log& log = fake::platform().log;
    Log moves;
    for (const auto& l : log)
        if (l.rfind("GpiMove", 0) == 0) moves.push_back(l);
    EXPECT_EQ(moves, GetParam().firstMoves) << fake::trace(log);
    // Equal numbers of moves, begins and fills show that segments don't share a path.
    EXPECT_EQ(Count(log, "GpiFillPath(1,0)"), GetParam().firstMoves.size());
    EXPECT_EQ(Count(log, "GpiBeginPath(1)"), GetParam().firstMoves.size());
}

// The last three glyphs lie just past the table's 12 entries, below zero and far past the end;
// they must draw nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, GlyphFillTest,
    ::testing::Values(
        // Rows 0..6: top, upper right, lower right, bottom, lower left, upper left, middle.
        GlyphFillCase{8,
                      {"GpiMove(11,29)", "GpiMove(22,18)", "GpiMove(22,6)", "GpiMove(11,5)",
                       "GpiMove(10,6)", "GpiMove(10,18)", "GpiMove(11,17)"}},
        GlyphFillCase{GLYPH_COLON, {"GpiMove(16,11)", "GpiMove(16,20)"}},
        GlyphFillCase{GLYPH_DASH, {"GpiMove(11,17)"}},
        GlyphFillCase{7, {"GpiMove(11,29)", "GpiMove(22,18)", "GpiMove(22,6)"}},
        GlyphFillCase{12, {}}, GlyphFillCase{-1, {}}, GlyphFillCase{65, {}}),
    testnames::caseName);

// The block is looked up before anything is painted, so a null pointer ends the paint before the
// background is filled.
TEST_F(FaceCallsTest, WindowWithoutBlockPaintsNothing) {
    fake::platform().windowPtr = nullptr;
    ExpectLog(Paint(), {"WinQueryWindowPtr(7,0)"});
}

struct BackgroundOnlyCase {
    const char* name;
    LONG displayType;
    ULONG appearance;
};

void PrintTo(const BackgroundOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

class BackgroundOnlyTest : public FaceCallsTest,
                           public ::testing::WithParamInterface<BackgroundOnlyCase> {};

// The distinct colours 4 and 9 would expose a swap of background and foreground. The exact log
// also shows that no clock is read when there is nothing to draw.
TEST_P(BackgroundOnlyTest, FillAndColourThenNothing) {
    block_.settings.displayType = GetParam().displayType;
    block_.settings.appearance = GetParam().appearance;
    block_.settings.backColor = 4;
    block_.settings.foreColor = 9;
    ExpectLog(Paint(), {"WinQueryWindowPtr(7,0)", "WinQueryWindowRect", "WinFillRect(0,0,400,60 4)",
                        "GpiSetColor(9)"});
}

// The high-bits case sets everything except the six field bits, so an appearance that is nonzero
// but names no field must count as empty.
INSTANTIATE_TEST_SUITE_P(
    Table, BackgroundOnlyTest,
    ::testing::Values(BackgroundOnlyCase{"timer", CLOCKTYPE_TIMER, 0x3F},
                      BackgroundOnlyCase{"type_0", 0, 0x3F}, BackgroundOnlyCase{"type_7", 7, 0x3F},
                      BackgroundOnlyCase{"type_minus_1", -1, 0x3F},
                      BackgroundOnlyCase{"no_fields", CLOCKTYPE_CLOCK, 0},
                      BackgroundOnlyCase{"only_high_bits", CLOCKTYPE_CLOCK, 0xFFFFFFC0u}),
    testnames::caseName);

// The cell is 4 * 4.9 = 19.6 wide, cut to 19, so the bar ends at 19 - 4 = 15. Its top is 9 + 8 *
// 4.9 = 48.2, cut to 48, and its inner edge lies 4 lower at 44.
TEST_F(FaceCallsTest, SecondsAloneExactStart) {
    block_.settings = ClockSettings{CLOCKTYPE_CLOCK, 15, -1, 100, HALIGN_RIGHT, VALIGN_TOP, 0x20};
    fake::platform().windowRect = RECTL{0, 0, 50, 50};
    fake::platform().readings = {pmtest::dateTime(2024, 5, 7, 9, 41, 37)};
    const Log log = Paint();
    // Glyph 3 at (0, 9), unit 4.9000001, inset 4: its top bar comes first.
    const Log head = {"WinQueryWindowPtr(7,0)", "WinQueryWindowRect", "WinFillRect(0,0,50,50 15)",
                      "GpiSetColor(-1)",        "DosGetDateTime",     "GpiBeginPath(1)",
                      "GpiMove(4,48)",          "GpiLine(8,44)",      "GpiLine(11,44)",
                      "GpiLine(15,48)",         "GpiLine(4,48)",      "GpiEndPath",
                      "GpiFillPath(1,0)"};
    // Stops the test if the log is too short, since the next line takes an iterator head.size()
    // entries in.
    ASSERT_GE(log.size(), head.size()) << fake::trace(log);
    ExpectLog(Log(log.begin(), log.begin() + static_cast<long>(head.size())), head);
    // The two digits of 37 need 5 + 3 = 8 fills, which covers the part of the log after the
    // compared head.
    EXPECT_EQ(Count(log, "GpiFillPath"), kSegments[3] + kSegments[7]);
}

TEST_F(FaceCallsTest, MidnightTakesDateAndTimeFromOneReading) {
    // The clock turns between two readings: a paint that mixed them would show
    // 08-05-2024 23:59:59, a moment that never existed.
    fake::platform().readings = {pmtest::dateTime(2024, 5, 7, 23, 59, 59),
                                 pmtest::dateTime(2024, 5, 8, 0, 0, 0)};
    const Log log = Paint();
    // The second reading is there to be caught: another DosGetDateTime call would return it and
    // raise this count to 2.
    EXPECT_EQ(Count(log, "DosGetDateTime"), 1u) << fake::trace(log);
    // 07-05-2024 23:59:59 with the colon (odd second).
    const LONG glyphs[] = {0, 7, GLYPH_DASH, 0,           5, GLYPH_DASH, 2, 0, 2,
                           4, 2, 3,          GLYPH_COLON, 5, 9,          5, 9};
    std::size_t fills = 0;
    // The date adds 6+3+1+6+5+1+5+6+5+4 = 42 and the time 5+5+2+5+6+5+6 = 34. There is one colon,
    // between hours and minutes.
    for (LONG g : glyphs)
        fills += kSegments[g];
    EXPECT_EQ(Count(log, "GpiFillPath"), fills);
    // Day 08 would be 4 fills more (8 has seven segments, 7 has three).
    EXPECT_EQ(Count(log, "GpiFillPath"), 76u);
}

// With only the seconds shown, 05 costs 6 + 5 = 11 fills. The count is 2 * 86400000 + 11045000 ms,
// and the remainder is 3 h, 4 min and 5 s. Uptime must not touch the wall clock.
TEST_F(FaceCallsTest, UptimeReadsTheCountOnce) {
    block_.settings.displayType = CLOCKTYPE_UPTIME;
    block_.settings.appearance = SHOW_SECOND;
    fake::platform().msCount = 183845000u; // 2 days 03:04:05
    const Log log = Paint();
    EXPECT_EQ(Count(log, "DosQuerySysInfo(14,14,4)"), 1u) << fake::trace(log);
    EXPECT_EQ(Count(log, "DosGetDateTime"), 0u);
    EXPECT_EQ(Count(log, "GpiFillPath"), kSegments[0] + kSegments[5]);
}

// The odd second gives 42 fills for the date and 28 for 09:41 37 with its colon, 70 in total. The
// even second gives 70 - 2 - 3 + 7 = 72, so the count rises although the colon is gone.
TEST_F(FaceCallsTest, EvenSecondDropsOnlyTheColon) {
    fake::platform().readings = {pmtest::dateTime(2024, 5, 7, 9, 41, 37)};
    const std::size_t odd = Count(Paint(), "GpiFillPath");
    // Replaces the queue, because the single earlier reading would otherwise repeat.
    fake::platform().readings = {pmtest::dateTime(2024, 5, 7, 9, 41, 38)};
    const std::size_t even = Count(Paint(), "GpiFillPath");
    // 37 -> 38 changes the last digit from 7 (3) to 8 (7); the colon's 2 go.
    EXPECT_EQ(even, odd - kSegments[GLYPH_COLON] - kSegments[7] + kSegments[8]);
}

} // namespace
