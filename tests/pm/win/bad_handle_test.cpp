// Every entry point that takes a window handle fails the platform's way on a
// bad one and sets PMERR_INVALID_HWND, whatever kind of bad handle it is:
// none, stale, forged, or a live handle of another kind (anchor block,
// queue, presentation space, module), whose object is left untouched.
#include "core_fixture.h"
#include "live_handles.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_surface.h"
#include "support/case_names.h"

#include <cstdint>

namespace {

// The values also index the name table in PrintTo, so the two must stay in the same order.
enum class Bad { Null, Stale, Forged, Anchor, Queue, PresentationSpace, Module };

// One call under test. It gets the bad handle and a live window, the latter for calls that take
// two handles, so that only the bad one can be the reason for failure.
struct EntryPoint {
    const char* name;
    // The call's result, widened; every one of these fails with 0.
    std::uintptr_t (*call)(HWND bad, HWND good);
};

void PrintTo(Bad b, std::ostream* os) {
    // Indexed by the enum value: a kind added to Bad without a name here would read past the end.
    static const char* const names[] = {
        "Null", "Stale", "Forged", "Anchor", "Queue", "PresentationSpace", "Module"};
    *os << names[static_cast<int>(b)];
}

// Lets message results and pointers be compared with 0 like the other results.
std::uintptr_t u(MRESULT r) {
    return reinterpret_cast<std::uintptr_t>(r);
}

// An entry that takes two windows appears twice, with the bad handle in either place. Where
// NULLHANDLE is a legal argument, the entry returns 0 without making the call, and its name must
// then also be in the exempt list of the test below.
const EntryPoint kEntryPoints[] = {
    {"WinDestroyWindow", [](HWND b, HWND) -> std::uintptr_t { return WinDestroyWindow(b); }},
    {"WinQueryWindow", [](HWND b, HWND) -> std::uintptr_t { return WinQueryWindow(b, QW_PARENT); }},
    {"WinWindowFromID", [](HWND b, HWND) -> std::uintptr_t { return WinWindowFromID(b, 1); }},
    {"WinSetParent",
     [](HWND b, HWND) -> std::uintptr_t { return WinSetParent(b, HWND_DESKTOP, FALSE); }},
    {"WinSetParent(new)",
     [](HWND b, HWND g) -> std::uintptr_t { return WinSetParent(g, b, FALSE); }},
    {"WinSetOwner", [](HWND b, HWND) -> std::uintptr_t { return WinSetOwner(b, NULLHANDLE); }},
    {"WinSetOwner(new)",
     [](HWND b, HWND g) -> std::uintptr_t { return b == NULLHANDLE ? 0 : WinSetOwner(g, b); }},
    {"WinQueryWindowULong",
     [](HWND b, HWND) -> std::uintptr_t { return WinQueryWindowULong(b, QWL_STYLE); }},
    {"WinSetWindowULong",
     [](HWND b, HWND) -> std::uintptr_t { return WinSetWindowULong(b, 0, 1); }},
    {"WinQueryWindowUShort",
     [](HWND b, HWND) -> std::uintptr_t { return WinQueryWindowUShort(b, QWS_ID); }},
    {"WinSetWindowUShort",
     [](HWND b, HWND) -> std::uintptr_t { return WinSetWindowUShort(b, 0, 1); }},
    {"WinQueryWindowPtr",
     [](HWND b, HWND) -> std::uintptr_t { return u(WinQueryWindowPtr(b, 0)); }},
    {"WinSetWindowPtr", [](HWND b, HWND) -> std::uintptr_t { return WinSetWindowPtr(b, 0, &b); }},
    {"WinQueryWindowRect",
     [](HWND b, HWND) -> std::uintptr_t {
         RECTL r;
         return WinQueryWindowRect(b, &r);
     }},
    {"WinQueryWindowPos",
     [](HWND b, HWND) -> std::uintptr_t {
         SWP s;
         return WinQueryWindowPos(b, &s);
     }},
    {"WinSetWindowPos",
     [](HWND b, HWND) -> std::uintptr_t { return WinSetWindowPos(b, 0, 1, 1, 5, 5, SWP_SIZE); }},
    {"WinShowWindow", [](HWND b, HWND) -> std::uintptr_t { return WinShowWindow(b, TRUE); }},
    {"WinIsWindowVisible", [](HWND b, HWND) -> std::uintptr_t { return WinIsWindowVisible(b); }},
    {"WinEnableWindow", [](HWND b, HWND) -> std::uintptr_t { return WinEnableWindow(b, FALSE); }},
    {"WinIsWindowEnabled", [](HWND b, HWND) -> std::uintptr_t { return WinIsWindowEnabled(b); }},
    {"WinMapWindowPoints(from)",
     [](HWND b, HWND g) -> std::uintptr_t {
         POINTL p{};
         return WinMapWindowPoints(b, g, &p, 1);
     }},
    {"WinMapWindowPoints(to)",
     [](HWND b, HWND g) -> std::uintptr_t {
         POINTL p{};
         return WinMapWindowPoints(g, b, &p, 1);
     }},
    {"WinSetFocus",
     [](HWND b, HWND) -> std::uintptr_t {
         // NULLHANDLE is a legal "no focus" here, so only the other kinds count.
         return b == NULLHANDLE ? 0 : WinSetFocus(HWND_DESKTOP, b);
     }},
    {"WinSetCapture",
     [](HWND b, HWND) -> std::uintptr_t {
         return b == NULLHANDLE ? 0 : WinSetCapture(HWND_DESKTOP, b);
     }},
    {"WinSetActiveWindow",
     [](HWND b, HWND) -> std::uintptr_t { return WinSetActiveWindow(HWND_DESKTOP, b); }},
    {"WinSetWindowText", [](HWND b, HWND) -> std::uintptr_t { return WinSetWindowText(b, "x"); }},
    {"WinQueryWindowText",
     [](HWND b, HWND) -> std::uintptr_t {
         // The buffer starts non-empty and adds 1 to the result unless its first character was
         // cleared, so 0 means both that no length was returned and that the text was emptied.
         char t[4] = "abc";
         return WinQueryWindowText(b, 4, t) + (t[0] != 0);
     }},
    {"WinQueryWindowTextLength",
     [](HWND b, HWND) -> std::uintptr_t { return WinQueryWindowTextLength(b); }},
    {"WinSetDlgItemText",
     [](HWND b, HWND) -> std::uintptr_t { return WinSetDlgItemText(b, 1, "x"); }},
    {"WinQueryDlgItemText",
     [](HWND b, HWND) -> std::uintptr_t {
         char t[4] = "abc";
         // The same check as for WinQueryWindowText: a failed query must also leave an empty
         // string.
         return WinQueryDlgItemText(b, 1, 4, t) + (t[0] != 0);
     }},
    {"WinSendDlgItemMsg",
     [](HWND b, HWND) -> std::uintptr_t { return u(WinSendDlgItemMsg(b, 1, WM_USER, 0, 0)); }},
    {"WinSendMsg", [](HWND b, HWND) -> std::uintptr_t { return u(WinSendMsg(b, WM_USER, 0, 0)); }},
    {"WinPostMsg",
     [](HWND b, HWND) -> std::uintptr_t {
         return b == NULLHANDLE ? 0 : WinPostMsg(b, WM_USER, 0, 0); // NULLHANDLE posts to the queue
     }},
    {"WinDefWindowProc",
     [](HWND b, HWND) -> std::uintptr_t { return u(WinDefWindowProc(b, WM_CREATE, 0, 0)) + 0; }},
    {"WinSubclassWindow",
     [](HWND b, HWND) -> std::uintptr_t {
         return reinterpret_cast<std::uintptr_t>(WinSubclassWindow(b, recProc));
     }},
    {"WinStartTimer",
     [](HWND b, HWND) -> std::uintptr_t {
         // The entries capture nothing, as they must convert to plain function pointers, so they
         // cannot reach the fixture's hab. WinInitialize returns the anchor block that already
         // exists.
         return b == NULLHANDLE ? 0 : WinStartTimer(WinInitialize(0), b, 1, 10);
     }},
    {"WinStopTimer",
     [](HWND b, HWND) -> std::uintptr_t {
         return b == NULLHANDLE ? 0 : WinStopTimer(WinInitialize(0), b, 1);
     }},
    {"WinInvalidateRect",
     [](HWND b, HWND) -> std::uintptr_t { return WinInvalidateRect(b, nullptr, FALSE); }},
    {"WinUpdateWindow", [](HWND b, HWND) -> std::uintptr_t { return WinUpdateWindow(b); }},
    {"WinBeginPaint",
     [](HWND b, HWND) -> std::uintptr_t { return WinBeginPaint(b, NULLHANDLE, nullptr); }},
    {"WinGetPS", [](HWND b, HWND) -> std::uintptr_t { return WinGetPS(b); }},
    {"pmx::setWindowSurface",
     [](HWND b, HWND) -> std::uintptr_t {
         return pmx::setWindowSurface(b, pmx::SurfaceKind::Recording);
     }},
    {"pmx::clearWindowRecording",
     [](HWND b, HWND) -> std::uintptr_t { return pmx::clearWindowRecording(b); }},
};

// Takes the parameter through WithParamInterface because LiveHandlesTest already brings the test
// base class; TestWithParam would bring in a second one.
class BadHandle : public LiveHandlesTest, public ::testing::WithParamInterface<Bad> {
  protected:
    HWND badHandle() {
        switch (GetParam()) {
        case Bad::Null: return NULLHANDLE;
        case Bad::Stale: {
            // The handle was good once and its window is gone, so a lookup has to notice that it
            // has expired.
            const HWND h = create(HWND_DESKTOP, 9);
            WinDestroyWindow(h);
            return h;
        }
        case Bad::Forged: return kForgedHwnd;
        case Bad::Anchor: return hab;
        case Bad::Queue: return hmq;
        case Bad::PresentationSpace: return live.hps;
        case Bad::Module: return live.hmod;
        }
        // Reached only by a value outside the enum.
        return NULLHANDLE;
    }
};

TEST_P(BadHandle, EveryEntryPointFailsAndSetsInvalidHwnd) {
    // Made before badHandle(), so that it cannot be given the handle that the Stale case has just
    // released.
    const HWND good = create(HWND_DESKTOP, 1, WS_VISIBLE, 10, 10);
    ASSERT_NE(good, NULLHANDLE);
    const HWND bad = badHandle();
    for (const EntryPoint& e : kEntryPoints) {
        // Reading the error clears it, so an error left by the entry before cannot pass for this
        // one's.
        WinGetLastError(hab);
        // Anything logged from here on comes from this one call.
        log.clear();
        EXPECT_EQ(e.call(bad, good), 0u) << e.name;
        // These are the six entries that skip the call for NULLHANDLE and so set no error. For the
        // other kinds of bad handle they are checked like the rest.
        const bool exempt =
            bad == NULLHANDLE &&
            (std::string(e.name) == "WinSetFocus" || std::string(e.name) == "WinSetCapture" ||
             std::string(e.name) == "WinPostMsg" || std::string(e.name) == "WinStartTimer" ||
             std::string(e.name) == "WinStopTimer" || std::string(e.name) == "WinSetOwner(new)");
        if (!exempt) {
            EXPECT_EQ(WinGetLastError(hab), PMERR_INVALID_HWND) << e.name;
        }
        // A bad handle has to be refused before any message is sent, including to the live window
        // passed beside it.
        EXPECT_TRUE(log.entries().empty()) << e.name << " reached a window procedure:\n"
                                           << log.trace();
    }
    // The live window was the other argument of several calls and must have survived them.
    EXPECT_TRUE(WinIsWindow(hab, good));
    // A handle of another kind must be refused without harm to its object, so the live ones are
    // checked after the whole round.
    expectLiveHandlesUntouched();
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadHandle,
                         ::testing::Values(Bad::Null, Bad::Stale, Bad::Forged, Bad::Anchor,
                                           Bad::Queue, Bad::PresentationSpace, Bad::Module),
                         testnames::caseName);

TEST_F(CoreTest, WinIsWindowTellsLiveFromDead) {
    const HWND h = create(HWND_DESKTOP, 1);
    EXPECT_EQ(WinIsWindow(hab, h), TRUE);
    // The desktop serves as a parent in create, yet it does not count as a window here.
    EXPECT_EQ(WinIsWindow(hab, HWND_DESKTOP), FALSE);
    // The anchor block is checked as well: without a valid one, even a live window gives FALSE.
    EXPECT_EQ(WinIsWindow(NULLHANDLE, h), FALSE);
    EXPECT_EQ(WinIsWindow(hmq, h), FALSE);
    WinDestroyWindow(h);
    EXPECT_EQ(WinIsWindow(hab, h), FALSE);
}

TEST_F(CoreTest, AnchorAndQueueHandlesAreChecked) {
    EXPECT_EQ(WinInitialize(0), hab) << "the process has one anchor block";
    // As with the anchor block, asking again returns the existing queue and makes no second one.
    EXPECT_EQ(WinCreateMsgQueue(hab, 0), hmq);
    EXPECT_EQ(WinCreateMsgQueue(NULLHANDLE, 0), NULLHANDLE);
    EXPECT_EQ(WinRegisterClass(hmq, "X", recProc, 0, 0), FALSE);
    EXPECT_EQ(WinRegisterClass(hab, "", recProc, 0, 0), FALSE);
    EXPECT_EQ(WinRegisterClass(hab, "X", nullptr, 0, 0), FALSE);
    // A live handle of the wrong kind is refused, and the error names the kind that was expected.
    EXPECT_EQ(WinDestroyMsgQueue(hab), FALSE);
    EXPECT_EQ(WinGetLastError(hab), PMERR_INVALID_HMQ);
    EXPECT_EQ(WinGetLastError(hab), 0u) << "reading the error clears it";
    QMSG q{};
    EXPECT_EQ(WinGetMsg(hmq, &q, 0, 0, 0), FALSE);
    EXPECT_EQ(WinPeekMsg(NULLHANDLE, &q, 0, 0, 0, PM_REMOVE), FALSE);
    EXPECT_EQ(WinStartTimer(hmq, NULLHANDLE, 1, 10), 0u);
    // Destroying works once; the second call finds a stale handle. The queue goes before the
    // anchor block, which is terminated next.
    EXPECT_EQ(WinDestroyMsgQueue(hmq), TRUE);
    EXPECT_EQ(WinDestroyMsgQueue(hmq), FALSE);
    EXPECT_EQ(WinTerminate(hmq), FALSE);
    EXPECT_EQ(WinTerminate(hab), TRUE);
    EXPECT_EQ(WinTerminate(hab), FALSE);
    const HAB next = WinInitialize(0);
    EXPECT_NE(next, hab) << "a new anchor block has a new handle";
    EXPECT_EQ(WinRegisterClass(hab, "Y", recProc, 0, 0), FALSE) << "the old one is stale";
    // Leaves the fixture with the live anchor block, since the one it started with has been
    // terminated.
    hab = next;
}

// Covers a top-level window, its child and an object window, none of which the test destroys
// itself.
TEST_F(CoreTest, TerminateDestroysEveryWindowLeft) {
    const HWND top = create(HWND_DESKTOP, 1);
    const HWND child = create(top, 2);
    const HWND obj = create(HWND_OBJECT, 3);
    log.clear();
    ASSERT_TRUE(WinTerminate(hab));
    // The order matters: a parent gets WM_DESTROY before its child, and here the object window
    // comes last.
    expectLog({{top, WM_DESTROY, sent, 0, 0},
               {child, WM_DESTROY, sent, 0, 0},
               {obj, WM_DESTROY, sent, 0, 0}});
    EXPECT_EQ(pmx::handleCounts().windows, 0u);
    // A new anchor block is needed to ask about the old handles, and it also replaces the stale
    // one in the fixture.
    hab = WinInitialize(0);
    EXPECT_FALSE(WinIsWindow(hab, top));
    // kRecClass was registered under the old anchor block, so creating a window of that class now
    // fails.
    EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, kRecClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, 0, 0),
              NULLHANDLE)
        << "application classes go with the anchor block";
}

} // namespace
