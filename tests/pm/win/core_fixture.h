// A fresh session on the null driver for every test, with the shared
// recording class "Rec": a test clears the log, acts and compares the log
// with an expected array (support/message_log.h).
#pragma once

#include "support/message_log.h"
#include "support/recording_proc.h"

#include "pm/pm.h"

#include <gtest/gtest.h>

#include <vector>

using pmtest::anyMp;
using pmtest::anyMp1;
using pmtest::anyMp2;
using pmtest::posted;
using pmtest::sent;

inline constexpr const char* kRecClass = "Rec";
inline constexpr ULONG kRecWords = 16;

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    HWND create(HWND parent, ULONG id, ULONG style = 0, LONG cx = 0, LONG cy = 0,
                HWND owner = NULLHANDLE);
    // Takes and dispatches messages until none is left; returns how many were
    // dispatched.
    int pump();
    void expectLog(const std::vector<pmtest::ExpectedMsg>& expected) {
        EXPECT_TRUE(log.matches(expected));
    }
    // A test's answer to a message of a "Rec" window (nullopt: the default processing's).
    void reply(pmtest::Reply r) { pmtest::setReply(std::move(r)); }

    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    pmtest::MessageLog& log = pmtest::log();
};

inline MRESULT EXPENTRY recProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return pmtest::recordingProc(hwnd, msg, mp1, mp2);
}

inline MPARAM mp(long v) {
    return MPFROMLONG(v);
}
// A handle of the right shape that no table handed out.
inline constexpr HWND kForgedHwnd = 0x30ff0123;
