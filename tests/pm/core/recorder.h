// A recording window procedure: every message a "Rec" window gets is logged
// as {hwnd, msg, mp1, mp2, posted}; a test clears the log, acts and compares
// the log with an expected array.
#pragma once

#include "pm/pm.h"
#include "pm/pmx.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct Rec {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    bool posted;
    bool operator==(const Rec&) const = default;
};

std::string describe(const std::vector<Rec>& log);

inline constexpr const char* kRecClass = "Rec";
inline constexpr ULONG kRecWords = 16;

// Hook consulted before the default processing: return true and set result
// to answer the message yourself.
using RecHook = std::function<bool(HWND, ULONG, MPARAM, MPARAM, MRESULT* result)>;

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    HWND create(HWND parent, ULONG id, ULONG style = 0, LONG cx = 0, LONG cy = 0,
                HWND owner = NULLHANDLE);
    // Takes and dispatches messages (posted ones are logged as posted) until
    // none is left; returns how many were dispatched.
    int pump();
    void expectLog(const std::vector<Rec>& expected);

    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    std::vector<Rec>& log;
    RecHook& hook;

  public:
    CoreTest();
};

MRESULT EXPENTRY recProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

inline MPARAM mp(long v) {
    return MPFROMLONG(v);
}
// A handle of the right shape that no table handed out.
inline constexpr HWND kForgedHwnd = 0x30ff0123;
