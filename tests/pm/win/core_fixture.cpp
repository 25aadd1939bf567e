/*
 * Opens a window session before each test and closes it afterwards, with helpers that create
 * recording windows and dispatch their messages. The driver is selected before WinInitialize, and
 * the log, its filters and the reply are reset last, so that set-up traffic cannot reach a test's
 * expectations.
 */
#include "core_fixture.h"
#include "null_driver_hooks.h"
#include "pm/pmx_driver.h"

void CoreTest::SetUp() {
    pmx::selectDriver(pmx::DriverKind::Null);
    hab = WinInitialize(0);
    ASSERT_NE(hab, NULLHANDLE);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(hmq, NULLHANDLE);
    ASSERT_TRUE(WinRegisterClass(hab, kRecClass, recProc, 0, kRecWords));
    log.clear();
    log.ignoreNone();
    log.onlyWindows({});
    pmtest::clearReply();
    pmx::clearNullDriverFlushes();
    pmx::clearNullDriverPopups();
}

void CoreTest::TearDown() {
    pmtest::clearReply();
    // TearDown also runs after a failed SetUp, when there may be no session.
    if (hab != NULLHANDLE) WinTerminate(hab);
    log.clear();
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
        WinDispatchMsg(hab, &qmsg);
        ++n;
    }
    EXPECT_LT(n, 1000) << "the queue never ran dry";
    return n;
}
