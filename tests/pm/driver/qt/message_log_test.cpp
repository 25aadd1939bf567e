// The log comparison itself: optional entries, sent/posted, wildcards.
#include "support/message_log.h"

#include <gtest/gtest.h>

using namespace pmtest;

namespace {

// Records take mp1 and mp2 before the sent or posted flag, while the entries given to matches()
// put the flag third, ahead of both parameters.
MessageLog sample() {
    MessageLog l;
    l.add({7, WM_CREATE, nullptr, MPFROMLONG(1), sent});
    l.add({7, WM_COMMAND, MPFROMSHORT(2), nullptr, posted});
    return l;
}

} // namespace

TEST(MessageLog, MatchesExactSequenceAndSkipsMissingOptionalEntries) {
    // The sample holds no WM_SIZE, so the optional entry is passed over and WM_COMMAND is compared
    // with the second record.
    EXPECT_TRUE(sample().matches({{7, WM_CREATE, sent, nullptr, MPFROMLONG(1)},
                                  {7, WM_SIZE, sent | optional},
                                  {7, WM_COMMAND, posted, MPFROMSHORT(2)}}));
}

TEST(MessageLog, RejectsWrongHowWrongParameterAndExtraEntries) {
    // anyMp takes the parameters out of the comparison, so the first entry can fail only because
    // WM_CREATE was sent, not posted.
    EXPECT_FALSE(
        sample().matches({{7, WM_CREATE, posted | anyMp}, {7, WM_COMMAND, posted | anyMp}}));
    EXPECT_FALSE(sample().matches(
        {{7, WM_CREATE, sent, nullptr, MPFROMLONG(2)}, {7, WM_COMMAND, posted, MPFROMSHORT(2)}}));
    // Here the sample's WM_COMMAND is left over with no entry to match it.
    EXPECT_FALSE(sample().matches({{7, WM_CREATE, sent | anyMp}}));
    EXPECT_FALSE(sample().matches(
        {{7, WM_CREATE, sent | anyMp}, {7, WM_COMMAND, anyMp}, {7, WM_DESTROY, sent}}));
}

TEST(MessageLog, MismatchReportHoldsBothSequences) {
    const auto r = sample().matches({{7, WM_DESTROY, sent}});
    ASSERT_FALSE(r);
    const std::string text = r.message();
    EXPECT_NE(text.find("WM_DESTROY"), std::string::npos);
    EXPECT_NE(text.find("recorded sequence:\n  [0] {hwnd 0x7, WM_CREATE"), std::string::npos);
}

TEST(MessageLog, IgnoredMessagesAndOtherWindowsAreNotRecorded) {
    MessageLog l;
    l.ignore(WM_PAINT);
    l.onlyWindows({5});
    // The first add meets only the ignore rule and the second only the window rule, so each filter
    // is tested alone.
    l.add({5, WM_PAINT, nullptr, nullptr, posted});
    l.add({6, WM_CREATE, nullptr, nullptr, sent});
    l.add({5, WM_CREATE, nullptr, nullptr, sent});
    EXPECT_TRUE(l.matches({{5, WM_CREATE, sent}}));
}
