// Restore: the seven words of the opening come back, and every control shows them.
#include "settings_fixture.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace {

using segtest::SettingsFixture;

class RestoreTest : public SettingsFixture, public ::testing::WithParamInterface<ClockSettings> {
  protected:
    // Goes through the controls rather than writing to the block, so both the block and what the
    // dialog shows move away from the opening. The six boxes are clicked, which turns each one
    // over whatever it showed before.
    void changeEverything() {
        WinSendMsg(item(1013), LM_SELECTITEM, MPFROMSHORT(3), MPFROMLONG(TRUE));
        WinSendMsg(item(1014), LM_SELECTITEM, MPFROMSHORT(9), MPFROMLONG(TRUE));
        typeScale("42");
        WinSendMsg(item(1033), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
        WinSendMsg(item(1042), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
        WinSendMsg(item(1052), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
        for (ULONG id = 1061; id <= 1066; ++id)
            WinSendMsg(item(id), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
        // The arm counts from 0 and the percentage from 1, so position 12 stands for 13 percent,
        // away from the 42 typed above.
        WinSendMsg(item(1021), SLM_SETSLIDERINFO,
                   MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPFROMLONG(12));
    }
    void restore() { WinSendMsg(dlg_, WM_COMMAND, MPFROMSHORT(1001), MPVOID); }
};

TEST_P(RestoreTest, BringsBackTheOpeningTwice) {
    const ClockSettings opening = GetParam();
    open(opening);
    // Taken from the freshly opened dialog instead of worked out from the colours, since a colour
    // outside the table has no entry to expect.
    const LONG back = selection(1013), fore = selection(1014);
    const std::string backText = text(1013), foreText = text(1014);
    changeEverything();
    // One differing word is enough. The third opening already has hAlign 3 and vAlign 2, so the
    // clicks on 1033 and 1042 change nothing there.
    ASSERT_FALSE(block_.settings == opening) << "the changes did not reach the block";
    // The second round shows that Restore does not use up or alter the saved opening.
    for (int round = 0; round < 2; ++round) {
        restore();
        EXPECT_EQ(block_.settings, opening) << "round " << round;
        EXPECT_EQ(selection(1013), back);
        EXPECT_EQ(selection(1014), fore);
        EXPECT_EQ(text(1013), backText);
        EXPECT_EQ(text(1014), foreText);
        EXPECT_EQ(arm(), segtest::field(opening.scalePercent) - 1);
        EXPECT_EQ(text(1022), std::to_string(segtest::field(opening.scalePercent)));
        // Each radio group is numbered from its base plus the stored value: hAlign 2 is button
        // 1032, vAlign 3 is 1043, displayType 1 is 1051.
        EXPECT_TRUE(checked(1030 + ULONG(segtest::field(opening.hAlign))));
        EXPECT_TRUE(checked(1040 + ULONG(segtest::field(opening.vAlign))));
        EXPECT_TRUE(checked(1050 + ULONG(segtest::field(opening.displayType))));
        for (ULONG n = 0; n < 6; ++n)
            EXPECT_EQ(checked(1061 + n), (segtest::field(opening.appearance) >> n) & 1u)
                << "box " << n;
    }
}

// In the second row 0x15 checks boxes 0, 2 and 4, while 0x100 belongs to no box and can only be
// seen to return by comparing the whole block.
const ClockSettings kOpenings[] = {
    {1, 15, -1, 100, 1, 1, 0x3F},
    {2, -2, 6, 7, 2, 3, 0x15 | 0x100},
    {1, 0, 7, 64, 3, 2, 0x00}, // colours outside the table: both lists end empty
};

INSTANTIATE_TEST_SUITE_P(Openings, RestoreTest, ::testing::ValuesIn(kOpenings),
                         testnames::caseName);

// The first opening has hAlign 1 and the second has 3. The edit before Restore sets 1 again, so a
// dialog that still held the first opening would leave 1 and fail the last comparison.
TEST_F(SettingsFixture, RestoreGoesBackToThisOpeningNotAnEarlierOne) {
    open({1, 15, -1, 100, 1, 1, 0x3F});
    WinSendMsg(item(1033), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    WinSendMsg(dlg_, WM_COMMAND, MPFROMSHORT(1003), MPVOID);
    close();
    const ClockSettings kept = block_.settings; // Close keeps the edit
    ASSERT_EQ(segtest::field(kept.hAlign), 3);
    open(kept);
    WinSendMsg(item(1031), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
    WinSendMsg(dlg_, WM_COMMAND, MPFROMSHORT(1001), MPVOID);
    EXPECT_EQ(block_.settings, kept);
}

} // namespace
