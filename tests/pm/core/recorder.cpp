/*
 * Logs each message that reaches the recording window procedure, then lets a test's hook or the
 * default processing answer it. The log, the hook and the dispatch state are file-level because a
 * window procedure is a plain function; the fixture exposes the first two by reference. SetUp
 * resets them for each test, and pump marks the messages it dispatches.
 */
#include "recorder.h"

#include <cstdio>

namespace {

std::vector<Rec> g_log;
RecHook g_hook;
int g_depth = 0;
bool g_dispatching = false;

} // namespace

std::string describe(const std::vector<Rec>& log) {
    std::string out;
    for (const Rec& r : log) {
        char line[160];
        std::snprintf(line, sizeof line, "  %08x msg %04x mp1 %p mp2 %p %s\n", r.hwnd, r.msg, r.mp1,
                      r.mp2, r.posted ? "posted" : "sent");
        out += line;
    }
    return out;
}

MRESULT EXPENTRY recProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Only the outermost call during a dispatch is a posted message; one sent while another is
    // being handled finds the depth at 1 or more.
    const bool posted = g_dispatching && g_depth == 0;
    // WM_CREATE's mp2 points at a stack record: logged as null to compare.
    g_log.push_back({hwnd, msg, mp1, msg == WM_CREATE ? nullptr : mp2, posted});
    ++g_depth;
    MRESULT result = nullptr;
    const bool handled = g_hook && g_hook(hwnd, msg, mp1, mp2, &result);
    if (!handled) result = WinDefWindowProc(hwnd, msg, mp1, mp2);
    --g_depth;
    return result;
}

CoreTest::CoreTest() : log(g_log), hook(g_hook) {}

void CoreTest::SetUp() {
    pmx::selectDriver(pmx::DriverKind::Null);
    hab = WinInitialize(0);
    ASSERT_NE(hab, NULLHANDLE);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(hmq, NULLHANDLE);
    ASSERT_TRUE(WinRegisterClass(hab, kRecClass, recProc, 0, kRecWords));
    // Cleared last, so that a test starts with an empty log whatever the setup caused.
    g_log.clear();
    g_hook = nullptr;
    g_depth = 0;
    pmx::clearNullDriverFlushes();
}

void CoreTest::TearDown() {
    // The hook may capture locals of the finished test, so it must go before WinTerminate can
    // cause more messages.
    g_hook = nullptr;
    if (hab != NULLHANDLE) WinTerminate(hab);
    g_log.clear();
}

HWND CoreTest::create(HWND parent, ULONG id, ULONG style, LONG cx, LONG cy, HWND owner) {
    return WinCreateWindow(parent, kRecClass, "", style, 0, 0, cx, cy, owner, HWND_TOP, id, nullptr,
                           nullptr);
}

int CoreTest::pump() {
    QMSG qmsg{};
    int n = 0;
    // Bounded so that a window that never validates fails the test instead of hanging it.
    while (n < 1000 && WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
        g_dispatching = true;
        WinDispatchMsg(hab, &qmsg);
        g_dispatching = false;
        ++n;
    }
    EXPECT_LT(n, 1000) << "the queue never ran dry";
    return n;
}

void CoreTest::expectLog(const std::vector<Rec>& expected) {
    EXPECT_EQ(g_log, expected) << "expected:\n"
                               << describe(expected) << "got:\n"
                               << describe(g_log);
}
