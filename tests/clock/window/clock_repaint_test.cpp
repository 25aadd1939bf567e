// When a clock window repaints on its own: a date-only clock, which a host
// asks to repaint once a day, must still paint itself whole when it is first
// shown and after every change of size (CS_SIZEREDRAW and WM_PAINT), with no
// repaint message at all. And the two repaint messages by their numbers, on
// which outside hosts rely.
#include "clock_fixture.h"

#include "clock_contract/host_commands.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_image.h"
#include "pm/pmx_messages.h"
#include "support/case_names.h"
#include "support/image_printers.h"
#include "support/message_log.h"
#include "support/recording_proc.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

const DATETIME kAt = {9, 41, 37, 0, 7, 5, 2024, 0, 2};
// Day, month and year, centred: where the row lands depends on the size.
const ClockSettings kDateOnly = {1, 15, -1, 60, 2, 2, 0x07};

class ClockRepaint : public segtest::ClockFixture {
  protected:
    void SetUp() override {
        pmx::setClockSource(std::make_shared<pmx::FixedClock>(kAt, 1000));
        segtest::ClockFixture::SetUp();
    }
    void TearDown() override {
        segtest::ClockFixture::TearDown();
        pmx::setClockSource(nullptr);
    }
    // A clock of the module with these settings, recorded from its creation on.
    HWND dateClock(ULONG style, LONG cx, LONG cy) {
        ClockData* block = segtest::newBlock();
        block->settings = kDateOnly;
        const HWND hwnd = WinCreateWindow(parent_, segtest::kClockClass, "", style, 10, 10, cx, cy,
                                          parent_, HWND_TOP, 8, block, nullptr);
        EXPECT_NE(hwnd, NULLHANDLE);
        EXPECT_TRUE(pmtest::recordWindow(hwnd));
        return hwnd;
    }
    // What a clock with the same settings paints at this size when asked.
    QImage reference(LONG cx, LONG cy) {
        const HWND other = dateClock(WS_VISIBLE, cx, cy);
        WinSendMsg(other, UM_REDRAW2, MPVOID, MPVOID);
        QImage image = pmx::windowImage(other);
        WinDestroyWindow(other);
        return image;
    }
    // The messages the clock got since the log was cleared, by number.
    static std::vector<ULONG> received(HWND hwnd, std::initializer_list<ULONG> wanted) {
        std::vector<ULONG> out;
        for (const pmtest::LoggedMsg& m : pmtest::log().entries())
            for (ULONG w : wanted)
                if (m.hwnd == hwnd && m.msg == w) out.push_back(m.msg);
        return out;
    }
};

TEST_F(ClockRepaint, ADateOnlyClockPaintsItselfWhenFirstShown) {
    const QImage expected = reference(300, 50);
    const HWND hwnd = dateClock(0, 300, 50);
    pmx::drainQueue(hab_);
    pmtest::log().clear();
    WinShowWindow(hwnd, TRUE);
    pmx::drainQueue(hab_);
    EXPECT_EQ(received(hwnd, {WM_PAINT, UM_REDRAW, UM_REDRAW2}), std::vector<ULONG>{WM_PAINT});
    EXPECT_EQ(pmx::windowImage(hwnd), expected);
    WinDestroyWindow(hwnd);
}

struct Resize {
    const char* name;
    LONG cx, cy;
};

using testnames::PrintTo; // a case prints as its own words

class ClockResize : public ClockRepaint, public ::testing::WithParamInterface<Resize> {};

// Shrinking uncovers nothing new: only CS_SIZEREDRAW has the whole window
// painted again, and a stale row would stay where the old size put it.
TEST_P(ClockResize, ADateOnlyClockPaintsItselfWholeAtItsNewSize) {
    const Resize& r = GetParam();
    const QImage expected = reference(r.cx, r.cy);
    const HWND hwnd = dateClock(WS_VISIBLE, 300, 50);
    pmx::drainQueue(hab_);
    ASSERT_EQ(pmx::windowImage(hwnd), reference(300, 50));
    pmtest::log().clear();
    WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, r.cx, r.cy, SWP_SIZE);
    pmx::drainQueue(hab_);
    EXPECT_EQ(received(hwnd, {WM_PAINT, UM_REDRAW, UM_REDRAW2}), std::vector<ULONG>{WM_PAINT});
    EXPECT_EQ(pmx::windowImage(hwnd), expected);
    WinDestroyWindow(hwnd);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClockResize,
                         ::testing::Values(Resize{"Narrower", 200, 50}, Resize{"Lower", 300, 30},
                                           Resize{"Smaller", 150, 24}, Resize{"Wider", 380, 50},
                                           Resize{"Larger", 390, 90}),
                         testnames::caseName);

struct RepaintNumber {
    ULONG msg;
    bool repaints;
};

void PrintTo(const RepaintNumber& c, std::ostream* os) {
    *os << "message " << c.msg;
}

class RepaintByNumber : public ClockRepaint, public ::testing::WithParamInterface<RepaintNumber> {};

// The numbers as an outside host writes them: 0x8023 and 0x8024 repaint at
// once, inside the message; their neighbours do not.
TEST_P(RepaintByNumber, OnlyTheTwoRepaintNumbersPaintAtOnce) {
    const HWND hwnd = dateClock(WS_VISIBLE, 300, 50);
    pmx::drainQueue(hab_);
    const QImage before = pmx::windowImage(hwnd);
    auto* block = static_cast<ClockData*>(WinQueryWindowPtr(hwnd, 0));
    block->settings.backColor = 2; // red, not yet shown
    WinSendMsg(hwnd, GetParam().msg, MPVOID, MPVOID);
    const QImage after = pmx::windowImage(hwnd);
    if (GetParam().repaints) {
        EXPECT_NE(after, before);
        EXPECT_EQ(after.pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
    } else {
        EXPECT_EQ(after, before);
    }
    WinDestroyWindow(hwnd);
}

INSTANTIATE_TEST_SUITE_P(Numbers, RepaintByNumber,
                         ::testing::Values(RepaintNumber{0x8023, true}, RepaintNumber{0x8024, true},
                                           RepaintNumber{0x8022, false},
                                           RepaintNumber{0x8025, false}),
                         [](const auto& info) { return "msg" + std::to_string(info.param.msg); });

} // namespace
