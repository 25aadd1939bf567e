// One handle space: a handle of one kind is never a live handle of another.
// Every entry point that takes an HPS, an HMODULE, an HMQ or an HAB, given a
// live handle of another kind (or none), fails with its own error and
// touches neither that handle's object nor its own kind's live object.
#include "live_handles.h"
#include "pm/pmx_surface.h"
#include "support/case_names.h"

#include <cstdint>
#include <string>

namespace {

// Serves both as the kind an entry point takes and as the kind a test hands it. No row of the
// table takes None, so NULLHANDLE is tried on every entry point.
enum class Kind { None, Window, PresentationSpace, Anchor, Queue, Module };

const char* nameOf(Kind k) {
    switch (k) {
    case Kind::None: return "NULLHANDLE";
    case Kind::Window: return "HWND";
    case Kind::PresentationSpace: return "HPS";
    case Kind::Anchor: return "HAB";
    case Kind::Queue: return "HMQ";
    case Kind::Module: return "HMODULE";
    }
    return "?";
}

// Must stay in the namespace of Kind: GoogleTest finds it by argument-dependent lookup, and would
// otherwise print the parameter as a bare value.
void PrintTo(Kind k, std::ostream* os) {
    *os << nameOf(k);
}

struct EntryPoint {
    const char* name;
    Kind takes;
    ULONG error; // what WinGetLastError reads afterwards
    // True when the call failed the way the platform reports it.
    bool (*fails)(ULONG handle);
};

// Shared arguments for the calls below. The lambdas become plain function pointers, which rules
// out captures, so what they pass has to live outside the test body.
POINTL g_point{1, 1};
RECTL g_rect{0, 0, 2, 2};

// Each lambda compares with the failure value of its own call, since these differ: FALSE,
// CLR_ERROR, GPI_ALTERROR, GPI_ERROR, NULLHANDLE or, for the Dos calls, the error code itself. The
// Dos rows expect that same code from WinGetLastError too.
const EntryPoint kEntryPoints[] = {
    {"GpiSetColor", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return GpiSetColor(h, CLR_BLUE) == FALSE; }},
    {"GpiQueryColor", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return GpiQueryColor(h) == CLR_ERROR; }},
    {"GpiQueryRGBColor", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return GpiQueryRGBColor(h, 0, CLR_BLUE) == GPI_ALTERROR; }},
    {"GpiMove", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return GpiMove(h, &g_point) == FALSE; }},
    {"GpiLine", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return GpiLine(h, &g_point) == GPI_ERROR; }},
    {"GpiQueryCurrentPosition", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) {
         POINTL p{};
         return GpiQueryCurrentPosition(h, &p) == FALSE;
     }},
    {"GpiBeginPath", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return GpiBeginPath(h, 1) == FALSE; }},
    {"GpiEndPath", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return GpiEndPath(h) == FALSE; }},
    {"GpiFillPath", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return GpiFillPath(h, 1, FPATH_ALTERNATE) == GPI_ERROR; }},
    {"WinFillRect", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return WinFillRect(h, &g_rect, CLR_BLUE) == FALSE; }},
    {"WinReleasePS", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return WinReleasePS(h) == FALSE; }},
    {"WinEndPaint", Kind::PresentationSpace, PMERR_INVALID_HPS,
     [](ULONG h) { return WinEndPaint(h) == FALSE; }},
    {"DosQueryProcAddr", Kind::Module, ERROR_INVALID_HANDLE,
     [](ULONG h) {
         // Checked again after the call, so a failing lookup may not hand out an address.
         PFN pfn = nullptr;
         return DosQueryProcAddr(h, 0, "TESTMOD_ENTRY", &pfn) == ERROR_INVALID_HANDLE &&
                pfn == nullptr;
     }},
    {"DosFreeModule", Kind::Module, ERROR_INVALID_HANDLE,
     [](ULONG h) { return DosFreeModule(h) == ERROR_INVALID_HANDLE; }},
    {"WinDestroyMsgQueue", Kind::Queue, PMERR_INVALID_HMQ,
     [](ULONG h) { return WinDestroyMsgQueue(h) == FALSE; }},
    {"WinCreateMsgQueue", Kind::Anchor, PMERR_INVALID_PARAMETER,
     [](ULONG h) { return WinCreateMsgQueue(h, 0) == NULLHANDLE; }},
    {"WinRegisterClass", Kind::Anchor, PMERR_INVALID_PARAMETER,
     [](ULONG h) { return WinRegisterClass(h, "Other", recProc, 0, 0) == FALSE; }},
    {"WinPeekMsg", Kind::Anchor, PMERR_INVALID_PARAMETER,
     [](ULONG h) {
         QMSG q{};
         // FALSE is also the answer for an empty queue, so it proves little alone; the last-error
         // check in the test tells a refused anchor from having no message.
         return WinPeekMsg(h, &q, NULLHANDLE, 0, 0, PM_NOREMOVE) == FALSE;
     }},
    {"WinGetMsg", Kind::Anchor, PMERR_INVALID_PARAMETER,
     [](ULONG h) {
         QMSG q{};
         // FALSE is also what WM_QUIT gives; again the error code decides.
         return WinGetMsg(h, &q, NULLHANDLE, 0, 0) == FALSE;
     }},
    {"WinStartTimer", Kind::Anchor, PMERR_INVALID_PARAMETER,
     [](ULONG h) { return WinStartTimer(h, NULLHANDLE, 0, 10) == 0; }},
    {"WinTerminate", Kind::Anchor, PMERR_INVALID_PARAMETER,
     [](ULONG h) { return WinTerminate(h) == FALSE; }},
};

class CrossKind : public LiveHandlesTest, public ::testing::WithParamInterface<Kind> {
  protected:
    // Looked up while the test runs, because parameters are fixed before SetUp has created any
    // handle. A parameter can therefore name a kind but not carry its handle.
    ULONG handleOf(Kind k) const {
        switch (k) {
        case Kind::None: return NULLHANDLE;
        case Kind::Window: return live.hwnd;
        case Kind::PresentationSpace: return live.hps;
        case Kind::Anchor: return hab;
        case Kind::Queue: return hmq;
        case Kind::Module: return live.hmod;
        }
        return NULLHANDLE;
    }
};

TEST_P(CrossKind, HandleOfAnotherKindFailsWithTheEntryPointsErrorAndTouchesNothing) {
    const Kind given = GetParam();
    const ULONG handle = handleOf(given);
    for (const EntryPoint& e : kEntryPoints) {
        // The matching kind is skipped because the call could succeed and, with WinTerminate or
        // WinReleasePS, use up a handle the later rows need. Of the 21 rows, a window handle meets
        // all 21, a presentation space 9 and an anchor 15.
        if (e.takes == given) continue;
        // Reading the error also resets it, so a code left by the previous row cannot satisfy this
        // one.
        WinGetLastError(hab);
        log.clear();
        EXPECT_TRUE(e.fails(handle)) << e.name << " took an " << nameOf(given);
        EXPECT_EQ(WinGetLastError(hab), e.error) << e.name << " given an " << nameOf(given);
        EXPECT_TRUE(log.entries().empty()) << e.name << " reached a window procedure:\n"
                                           << log.trace();
    }
    expectLiveHandlesUntouched();
    // Comes last because it consumes the queue. It fails if some row had already destroyed it.
    EXPECT_EQ(WinDestroyMsgQueue(hmq), TRUE) << "the queue lived on";
}

INSTANTIATE_TEST_SUITE_P(Kinds, CrossKind,
                         ::testing::Values(Kind::None, Kind::Window, Kind::PresentationSpace,
                                           Kind::Anchor, Kind::Queue, Kind::Module),
                         [](const auto& info) {
                             // The result becomes the suffix of the test's name, as in
                             // HandleOfAnotherKindFailsWithTheEntryPointsErrorAndTouchesNothing/HWND,
                             // so it may hold only letters, digits and underscores.
                             std::string n = nameOf(info.param);
                             return n == "NULLHANDLE" ? std::string("None") : n;
                         });

// Every kind has a tag of its own in the top four bits: the first window and
// the first presentation space of a session no longer share a number.
TEST_F(LiveHandlesTest, EveryKindCarriesItsOwnTag) {
    // Shifting a 32-bit handle right by 28 leaves its top four bits: 0x30ff0123 gives 3, the tag
    // of a window.
    EXPECT_EQ(hab >> 28, 1u);
    EXPECT_EQ(hmq >> 28, 2u);
    EXPECT_EQ(live.hwnd >> 28, 3u);
    EXPECT_EQ(live.hps >> 28, 4u);
    EXPECT_EQ(live.hmod >> 28, 5u);
    const HPS memory = pmx::createMemoryPS(pmx::SurfaceKind::Recording, 2, 2);
    EXPECT_EQ(memory >> 28, 4u) << "a memory PS is a PS like any other";
    pmx::destroyMemoryPS(memory);
}

} // namespace
