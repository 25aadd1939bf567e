// The clock window's procedure, message by message: what it does with the
// block, what it posts where, and what it answers.
#include "clock_fixture.h"

#include "clock_contract/host_commands.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_messages.h"
#include "support/case_names.h"
#include "support/message_log.h"
#include "support/recording_proc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using segtest::ClockFixture;

// The host area is an array of bytes, so the word is copied out rather than read through a ULONG
// pointer, which would need the right alignment.
ULONG hostWord(const ClockData* block) {
    ULONG word;
    std::memcpy(&word, block->hostArea + HOST_WORD_OFFSET, sizeof word);
    return word;
}

TEST_F(ClockFixture, CreationTakesTheBlockIntoWordZero) {
    EXPECT_EQ(WinQueryWindowPtr(clock_, 0), static_cast<PVOID>(block_));
    EXPECT_EQ(segtest::field(block_->hwndClock), clock_);
    EXPECT_NE(segtest::field(block_->hwndMenu), NULLHANDLE);
    EXPECT_NE(segtest::field(block_->hwndMenu), HWND(0x1234)); // what the block held on arrival
    EXPECT_TRUE(WinIsWindow(hab_, segtest::field(block_->hwndMenu)));
    // newBlock zeroes the settings, so these values can only have been written while the window
    // was being created.
    const ClockSettings defaults = {1, 15, -1, 100, 1, 1, 0x3F};
    EXPECT_EQ(std::memcmp(&block_->settings, &defaults, sizeof defaults), 0);
    EXPECT_EQ(hostWord(block_), 1u);
    // Outside the four bytes of the host word, the pattern from newBlock must survive creation:
    // byte 17, for example, still holds 0xA1.
    for (std::size_t i = 0; i < HOST_AREA_SIZE; ++i) {
        if (i >= HOST_WORD_OFFSET && i < HOST_WORD_OFFSET + 4) continue;
        ASSERT_EQ(block_->hostArea[i], BYTE(0xA0 + i % 16)) << "host byte " << i;
    }
}

TEST_F(ClockFixture, TheMenuHasTheFourItemsOfTheTemplate) {
    const HWND menu = segtest::field(block_->hwndMenu);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, MPVOID, MPVOID)), 4u);
    const USHORT ids[] = {1001, 1002, 0xFFFF, 1003};
    for (SHORT i = 0; i < 4; ++i)
        EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), MPVOID)),
                  ids[i])
            << "position " << i;
}

// The counts are taken while the fixture's own clock exists, so equality means that the refused
// creation added nothing.
TEST_F(ClockFixture, AWindowWithoutABlockIsRefused) {
    const auto before = pmx::handleCounts();
    EXPECT_EQ(createClock(nullptr), NULLHANDLE);
    pmx::drainQueue(hab_);
    const auto after = pmx::handleCounts();
    EXPECT_EQ(after.windows, before.windows); // neither the window nor a menu is left behind
    EXPECT_EQ(after.memoryObjects, before.memoryObjects);
}

TEST_F(ClockFixture, DestructionFreesTheBlockAndTheMenu) {
    // The menu handle is read first, because the block that holds it is gone once the window is
    // destroyed.
    const HWND menu = segtest::field(block_->hwndMenu);
    const auto before = pmx::handleCounts();
    EXPECT_TRUE(WinDestroyWindow(clock_));
    const auto after = pmx::handleCounts();
    EXPECT_EQ(after.memoryObjects, before.memoryObjects - 1);
    EXPECT_EQ(after.windows, before.windows - 2); // the clock window and its menu
    EXPECT_FALSE(WinIsWindow(hab_, menu));
}

TEST_F(ClockFixture, EveryWindowHasItsOwnMenu) {
    // A window frees its block when it is destroyed, so the second clock needs a block of its own.
    ClockData* second = segtest::newBlock();
    const HWND other = createClock(second);
    ASSERT_NE(other, NULLHANDLE);
    EXPECT_NE(segtest::field(second->hwndMenu), segtest::field(block_->hwndMenu));
    EXPECT_EQ(segtest::field(second->hwndClock), other);
    WinDestroyWindow(other);
}

// ---- WM_COMMAND ---------------------------------------------------------------------------

enum class To { Nothing, Parent, Self };

struct Command {
    const char* what;
    // The whole parameter, not just a 16-bit id, so that a case can fill the high half. 0xABCD03E9
    // has the low half 0x03E9, which is 1001, and must act like plain 1001.
    std::uintptr_t mp1;
    To to;
    USHORT posted; // the command id posted
};

using testnames::PrintTo; // a case prints as its own words

class ClockCommandTest : public ClockFixture, public ::testing::WithParamInterface<Command> {};

// Sending runs the window procedure at once, so whatever it posts is still in the queue when the
// call returns. The 0x99 passed as the second parameter must not turn up in the posted message.
TEST_P(ClockCommandTest, PostsWhatTheIdAsksAndAnswersZero) {
    const Command& c = GetParam();
    const MRESULT r =
        WinSendMsg(clock_, WM_COMMAND, reinterpret_cast<MPARAM>(c.mp1), MPFROMHWND(0x99));
    EXPECT_EQ(r, MRFROMLONG(0));
    // Taking the commands out undispatched also keeps a 100 that the clock posts to itself from
    // opening the settings dialog in the middle of the test.
    const std::vector<QMSG> posted = takePostedCommands();
    if (c.to == To::Nothing) {
        // The text after the check is evaluated only on failure, when there is at least one
        // element to read.
        EXPECT_TRUE(posted.empty()) << posted.size() << " posted, first to " << posted[0].hwnd;
        return;
    }
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].hwnd, c.to == To::Parent ? parent_ : clock_);
    EXPECT_EQ(posted[0].msg, WM_COMMAND);
    EXPECT_EQ(posted[0].mp1, MPFROMSHORT(c.posted)); // 0 in the high 16 bits
    EXPECT_EQ(posted[0].mp2, c.to == To::Parent ? MPVOID : MPFROMHWND(clock_));
}

// Only the low 16 bits choose the action. 0x03E90000 carries 1001 in the high half and 0 in the
// low half, so it posts nothing; 0xFF9C is -100 as a signed 16-bit number. The ids 256 and 258 are
// what the clock posts to its parent, not what it accepts.
const Command kCommands[] = {
    {"zero", 0, To::Nothing, 0},
    {"host settings", 1001, To::Parent, 256},
    {"host settings, high bits set", 0xABCD03E9u, To::Parent, 256},
    {"clock settings", 1002, To::Self, 100},
    {"host exit", 1003, To::Parent, 258},
    {"host exit, high bits set", 0xFFFF03EBu, To::Parent, 258},
    {"one below", 1000, To::Nothing, 0},
    {"one above", 1004, To::Nothing, 0},
    {"the host's own settings id", 256, To::Nothing, 0},
    {"the host's own exit id", 258, To::Nothing, 0},
    {"negative", 0xFF9C, To::Nothing, 0},
    {"high bits only", 0x03E90000u, To::Nothing, 0},
};

INSTANTIATE_TEST_SUITE_P(Ids, ClockCommandTest, ::testing::ValuesIn(kCommands),
                         testnames::caseName);

// ---- results --------------------------------------------------------------------------------

struct Answer {
    ULONG msg;
    bool zero; // 0 without the default processing; otherwise its result
};

void PrintTo(const Answer& c, std::ostream* os) {
    *os << "message " << c.msg;
}

class ClockAnswerTest : public ClockFixture, public ::testing::WithParamInterface<Answer> {};

TEST_P(ClockAnswerTest, AnswersAsTheDefaultProcessingOrZero) {
    const Answer& a = GetParam();
    // The default procedure is asked directly, with the same window and parameters, so no result
    // has to be written into the table.
    const MRESULT expected =
        a.zero ? MRFROMLONG(0) : WinDefWindowProc(clock_, a.msg, MPFROMLONG(3), MPFROMLONG(4));
    EXPECT_EQ(WinSendMsg(clock_, a.msg, MPFROMLONG(3), MPFROMLONG(4)), expected);
}

// The two repaint messages still answer with the default result although the clock handles them;
// WM_PAINT is the one case here that must answer zero by itself.
const Answer kAnswers[] = {
    {WM_PAINT, true},     {UM_REDRAW, false},    {UM_REDRAW2, false},
    {WM_SIZE, false},     {WM_MOUSEMOVE, false}, {WM_BUTTON1DOWN, false},
    {WM_USER + 5, false}, {0x8022, false},       {0x8025, false},
};

INSTANTIATE_TEST_SUITE_P(Messages, ClockAnswerTest, ::testing::ValuesIn(kAnswers),
                         testnames::caseName);

} // namespace
