// A tick repaints only the glyph cells that changed, and the window is left
// with exactly the pixels of a clock painted whole at that moment: through the
// loaded module, on image surfaces, across rolls of every field.
#include "clock_fixture.h"

#include "clock_contract/host_commands.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_image.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_surface.h"
#include "support/case_names.h"
#include "support/image_printers.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// hours, minutes, seconds, hundredths, day, month, year, zone, weekday
DATETIME At(USHORT year, UCHAR month, UCHAR day, UCHAR h, UCHAR m, UCHAR s) {
    return DATETIME{h, m, s, 0, day, month, year, 0, 0};
}

struct TickCase {
    const char* name;
    ClockSettings settings;
    LONG cx, cy;
    std::vector<DATETIME> moments; // the first paints whole, each next is a tick
    std::vector<ULONG> uptimeMs;   // for an uptime clock, in place of the moments
};

using testnames::PrintTo;

constexpr ClockSettings kEveryField = {CLOCKTYPE_CLOCK, 15, -1, 100, 2, 2, 0x3F};

const std::vector<DATETIME> kSeconds = {At(2024, 5, 7, 9, 41, 37), At(2024, 5, 7, 9, 41, 38),
                                        At(2024, 5, 7, 9, 41, 39), At(2024, 5, 7, 9, 41, 40)};
const std::vector<DATETIME> kYearRoll = {At(2024, 12, 31, 23, 59, 58), At(2024, 12, 31, 23, 59, 59),
                                         At(2025, 1, 1, 0, 0, 0), At(2025, 1, 1, 0, 0, 1)};
// A clock set back, and a jump of every digit at once.
const std::vector<DATETIME> kJumps = {At(2024, 5, 7, 9, 41, 37), At(2024, 5, 7, 9, 41, 36),
                                      At(2038, 8, 26, 18, 52, 14), At(2000, 1, 1, 1, 11, 11)};

class TickCells : public segtest::ClockFixture, public ::testing::WithParamInterface<TickCase> {
  protected:
    void SetUp() override {
        clock_ = std::make_shared<pmx::FixedClock>(kSeconds[0], 1000);
        pmx::setClockSource(clock_);
        segtest::ClockFixture::SetUp();
    }
    void TearDown() override {
        segtest::ClockFixture::TearDown();
        pmx::setClockSource(nullptr);
    }
    void setMoment(const TickCase& c, std::size_t i) {
        if (c.uptimeMs.empty()) {
            clock_->set(c.moments[i]);
        } else {
            clock_->setMs(c.uptimeMs[i]);
        }
    }
    HWND makeClock(const TickCase& c) {
        ClockData* block = segtest::newBlock();
        block->settings = c.settings;
        const HWND hwnd = createClock(block, c.cx, c.cy);
        EXPECT_NE(hwnd, NULLHANDLE);
        return hwnd;
    }
    // A clock made for this one moment and painted whole.
    QImage paintedWhole(const TickCase& c) {
        const HWND other = makeClock(c);
        WinSendMsg(other, UM_REDRAW2, MPVOID, MPVOID);
        QImage image = pmx::windowImage(other);
        WinDestroyWindow(other);
        return image;
    }
    std::shared_ptr<pmx::FixedClock> clock_;
};

TEST_P(TickCells, EveryTickLeavesThePixelsOfAWholePaint) {
    const TickCase& c = GetParam();
    const std::size_t steps = c.uptimeMs.empty() ? c.moments.size() : c.uptimeMs.size();
    setMoment(c, 0);
    const HWND hwnd = makeClock(c);
    pmx::drainQueue(hab_);
    for (std::size_t i = 0; i < steps; ++i) {
        setMoment(c, i);
        WinSendMsg(hwnd, UM_REDRAW, MPVOID, MPVOID);
        EXPECT_EQ(pmx::windowImage(hwnd), paintedWhole(c)) << "at step " << i;
    }
    WinDestroyWindow(hwnd);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, TickCells,
    ::testing::Values(
        TickCase{"EveryFieldSeconds", kEveryField, 400, 60, kSeconds, {}},
        TickCase{"EveryFieldYearRoll", kEveryField, 400, 60, kYearRoll, {}},
        TickCase{"EveryFieldJumps", kEveryField, 400, 60, kJumps, {}},
        // Cells so close that a cleared box reaches into its neighbours.
        TickCase{"TinyCellsOverlap", kEveryField, 90, 14, kYearRoll, {}},
        TickCase{"LargeRightTop", {CLOCKTYPE_CLOCK, 2, 1, 200, 3, 3, 0x3F}, 500, 90, kYearRoll, {}},
        TickCase{
            "TimeOnlyLeftBottom", {CLOCKTYPE_CLOCK, 0, 7, 80, 1, 1, 0x38}, 300, 50, kJumps, {}},
        TickCase{"SecondsAlone", {CLOCKTYPE_CLOCK, 15, -1, 100, 2, 2, 0x20}, 120, 40, kSeconds, {}},
        TickCase{"DateAlone", {CLOCKTYPE_CLOCK, 15, -1, 100, 2, 2, 0x07}, 300, 40, kYearRoll, {}},
        TickCase{"Uptime",
                 {CLOCKTYPE_UPTIME, 15, -1, 100, 2, 2, 0x3F},
                 400,
                 60,
                 {},
                 {86399999u, 86400000u, 86401000u, 863999000u, 864000000u, 4294967295u}}),
    testnames::caseName);

class TickCellsOnce : public TickCells {};

// 09:41:37 to 09:41:38 at 400x60: the new second's cell cleared (the 7 it
// held fits inside the 8's) and the colon's, which goes at an even second;
// the 8 drawn in its seven segments; no neighbour reaches into either.
TEST_F(TickCellsOnce, ASecondsTickClearsTwoCellsAndDrawsOneGlyph) {
    const TickCase c{"", kEveryField, 400, 60, kSeconds, {}};
    setMoment(c, 0);
    const HWND hwnd = makeClock(c);
    pmx::drainQueue(hab_);
    ASSERT_TRUE(pmx::setWindowSurface(hwnd, pmx::SurfaceKind::Recording));
    pmx::drainQueue(hab_); // the new surface is painted whole first
    pmx::clearWindowRecording(hwnd);
    setMoment(c, 1);
    WinSendMsg(hwnd, UM_REDRAW, MPVOID, MPVOID);
    const auto fills = pmx::windowRecording(hwnd);
    std::size_t rects = 0, paths = 0;
    for (const auto& f : fills)
        (f.kind == pmx::RecordedFill::Kind::Path ? paths : rects)++;
    EXPECT_EQ(rects, 2u);
    EXPECT_EQ(paths, 7u); // an 8
    WinDestroyWindow(hwnd);
}

// A change of settings between ticks (the dialog's live preview) is painted
// whole: the new background reaches every pixel.
TEST_F(TickCellsOnce, ChangedSettingsPaintTheWholeFace) {
    const TickCase c{"", kEveryField, 400, 60, kSeconds, {}};
    setMoment(c, 0);
    const HWND hwnd = makeClock(c);
    pmx::drainQueue(hab_);
    WinSendMsg(hwnd, UM_REDRAW, MPVOID, MPVOID);
    auto* block = static_cast<ClockData*>(WinQueryWindowPtr(hwnd, 0));
    block->settings.backColor = CLR_RED;
    WinSendMsg(hwnd, UM_REDRAW, MPVOID, MPVOID);
    TickCase red = c;
    red.settings.backColor = CLR_RED;
    EXPECT_EQ(pmx::windowImage(hwnd), paintedWhole(red));
    WinDestroyWindow(hwnd);
}

} // namespace
