// The message log of the recording window procedures: every message a
// recorded window receives, with how it came (sent or posted), compared with
// an expected sequence the way Wine's user32 tests do it.
#pragma once

#include "pm/pm.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pmtest {

enum MsgFlags : unsigned {
    sent = 0x01,     // reached the procedure through WinSendMsg (or a direct call)
    posted = 0x02,   // reached the procedure through WinDispatchMsg
    optional = 0x04, // expected entry that may be missing
    anyMp1 = 0x08,   // expected entry: mp1 not compared
    anyMp2 = 0x10,   // expected entry: mp2 not compared
    anyMp = anyMp1 | anyMp2,
};

struct LoggedMsg {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    unsigned flags; // sent or posted
};

// One expected entry. hwnd NULLHANDLE matches any window; flags without
// sent/posted match either.
struct ExpectedMsg {
    HWND hwnd;
    ULONG msg;
    unsigned flags;
    MPARAM mp1 = nullptr;
    MPARAM mp2 = nullptr;
};

class MessageLog {
  public:
    void add(const LoggedMsg& m);
    void clear() { entries_.clear(); }
    const std::vector<LoggedMsg>& entries() const { return entries_; }
    // Messages never recorded (WM_PAINT, WM_TIMER ... noise a test does not care for).
    void ignore(ULONG msg) { ignored_.insert(msg); }
    void ignoreNone() { ignored_.clear(); }
    // Only these windows are recorded (empty: every recorded window).
    void onlyWindows(std::set<HWND> hwnds) { windows_ = std::move(hwnds); }
    // Whether the log holds exactly the expected sequence (optional entries may
    // be missing); on a mismatch the message names the first difference and
    // holds both whole sequences.
    ::testing::AssertionResult matches(const std::vector<ExpectedMsg>& expected) const;
    std::string trace() const;

  private:
    std::vector<LoggedMsg> entries_;
    std::set<ULONG> ignored_;
    std::set<HWND> windows_;
};

// The log that every recording procedure writes to.
MessageLog& log();

std::string describe(const LoggedMsg& m);
std::string describe(const ExpectedMsg& m);

} // namespace pmtest
