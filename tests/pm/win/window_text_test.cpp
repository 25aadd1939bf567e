// A window procedure's answer about its text is not trusted: whatever length
// it claims, the text read ends inside the caller's buffer and nothing around
// the buffer is written. Before, a claim of 2^31 or more wrote a NUL in front
// of the buffer.
#include "pm/pmx_driver.h"
#include "support/case_names.h"
#include "support/pm_session.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

ULONG g_claim = 0;

MRESULT EXPENTRY ClaimingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_QUERYWINDOWPARAMS) {
        auto* wp = static_cast<WNDPARAMS*>(PVOIDFROMMP(mp1));
        if (wp->fsStatus & WPM_TEXT && wp->pszText != nullptr)
            std::memcpy(wp->pszText, "abcdefg", 7);
        wp->cchText = g_claim;
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct Guarded {
    char before[8];
    char text[8];
    char after[8];
};

struct ClaimCase {
    const char* name;
    ULONG claim;
    LONG expectedCount;  // what WinQueryWindowText returns for an 8-byte buffer
    LONG expectedLength; // what WinQueryWindowTextLength returns
};

using testnames::PrintTo; // a case prints as its own words

class WindowTextClaimTest : public ::testing::TestWithParam<ClaimCase> {
  protected:
    void SetUp() override {
        hab_ = pmtest::initPm(pmx::DriverKind::Null);
        WinRegisterClass(hab_, "ClaimingWindow", ClaimingProc, 0, 0);
        hwnd_ = WinCreateWindow(HWND_DESKTOP, "ClaimingWindow", "", 0, 0, 0, 10, 10, NULLHANDLE,
                                HWND_TOP, 1, nullptr, nullptr);
        ASSERT_NE(hwnd_, NULLHANDLE);
    }
    void TearDown() override { WinDestroyWindow(hwnd_); }
    HAB hab_ = NULLHANDLE;
    HWND hwnd_ = NULLHANDLE;
};

TEST_P(WindowTextClaimTest, TheTextEndsInsideTheBuffer) {
    g_claim = GetParam().claim;
    Guarded g;
    std::memset(&g, '#', sizeof g);
    EXPECT_EQ(WinQueryWindowText(hwnd_, sizeof g.text, g.text), GetParam().expectedCount);
    EXPECT_EQ(std::string(g.text, std::strlen(g.text)),
              std::string("abcdefg", static_cast<std::size_t>(GetParam().expectedCount)));
    EXPECT_EQ(std::string(g.before, sizeof g.before), std::string(8, '#'));
    EXPECT_EQ(std::string(g.after, sizeof g.after), std::string(8, '#'));
    EXPECT_EQ(WinQueryWindowTextLength(hwnd_), GetParam().expectedLength);
}

INSTANTIATE_TEST_SUITE_P(Claims, WindowTextClaimTest,
                         ::testing::Values(ClaimCase{"three", 3, 3, 3}, ClaimCase{"seven", 7, 7, 7},
                                           ClaimCase{"one_past", 8, 7, 8},
                                           ClaimCase{"thousand", 1000, 7, 1000},
                                           ClaimCase{"two_to_the_31", 0x80000000u, 7, 0x7FFFFFFF},
                                           ClaimCase{"all_ones", 0xFFFFFFFFu, 7, 0x7FFFFFFF}),
                         testnames::caseName);

} // namespace
