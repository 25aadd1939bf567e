// A thousand clock windows of the loaded plug-in, made and destroyed one after
// another, every other one with its settings dialog open when it goes: the
// memory objects and every handle table end where they started.
#include "clock_fixture.h"
#include "clock_ids.h"
#include "module_under_test.h"

#include "clock_contract/host_commands.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_messages.h"
#include "support/helper_window.h"
#include "support/pm_session.h"
#include "support/recording_proc.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCycles = 1000;

struct Cycle {
    bool dialogSeen = false; // the dialog was open when the window went
    bool clockGone = false;
    bool dialogGone = false;
};

Cycle runCycle(HAB hab, HWND bar, bool withDialog) {
    Cycle c;
    ClockData* block = segtest::newBlock();
    HWND clock = WinCreateWindow(bar, segtest::kClockClass, "", WS_VISIBLE, 10, 10, 380, 64, bar,
                                 HWND_TOP, 7, block, nullptr);
    if (clock == NULLHANDLE) return c;
    WinSendMsg(clock, UM_REDRAW2, MPVOID, MPVOID);
    if (withDialog) {
        // Runs inside the dialog's modal loop: the window goes while its
        // dialog edits its block.
        pmtest::postTask([&c, clock] {
            c.dialogSeen = segtest::findSettingsDialog() != NULLHANDLE;
            WinDestroyWindow(clock);
        });
        WinSendMsg(clock, WM_COMMAND, MPFROMSHORT(CMD_CLOCK_SETTINGS), MPFROMHWND(clock));
    } else {
        WinDestroyWindow(clock);
    }
    pmx::drainQueue(hab);
    c.clockGone = !WinIsWindow(hab, clock);
    c.dialogGone = segtest::findSettingsDialog() == NULLHANDLE;
    return c;
}

void expectSameCounts(const pmx::HandleCounts& start, const pmx::HandleCounts& end) {
    EXPECT_EQ(end.memoryObjects, start.memoryObjects);
    EXPECT_EQ(end.windows, start.windows);
    EXPECT_EQ(end.presentationSpaces, start.presentationSpaces);
    EXPECT_EQ(end.timers, start.timers);
    EXPECT_EQ(end.modules, start.modules);
    EXPECT_EQ(end.queuedMessages, start.queuedMessages);
}

TEST(ClockCyclesTest, AThousandWindowsLeaveNoMemoryAndNoHandles) {
    HAB hab = pmtest::initPm();
    segtest::registerClockClass();
    HWND bar = WinCreateWindow(HWND_DESKTOP, pmtest::recordingClass(hab), "bar", WS_VISIBLE, 0, 0,
                               400, 100, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(bar, NULLHANDLE);
    pmtest::helperWindow();
    pmtest::Watchdog watchdog("a thousand clock windows", 600'000);
    // One of each first: whatever is made once for good (fonts, caches) is
    // made before the counts are taken.
    runCycle(hab, bar, true);
    runCycle(hab, bar, false);
    const pmx::HandleCounts start = pmx::handleCounts();

    int dialogs = 0, clocksGone = 0, dialogsGone = 0;
    for (int i = 0; i < kCycles && !watchdog.fired(); ++i) {
        const Cycle c = runCycle(hab, bar, i % 2 == 0);
        dialogs += c.dialogSeen;
        clocksGone += c.clockGone;
        dialogsGone += c.dialogGone;
    }

    EXPECT_FALSE(watchdog.fired());
    EXPECT_EQ(dialogs, kCycles / 2);
    EXPECT_EQ(clocksGone, kCycles);
    EXPECT_EQ(dialogsGone, kCycles);
    expectSameCounts(start, pmx::handleCounts());
    WinDestroyWindow(bar);
}

} // namespace
