// The PM entry points on a null-driver session, called in any order with
// handles that are live, stale or made up, any message number and any
// parameter that is not an address the callee would have to trust. After each
// input everything it made is taken down again, and the handle tables must be
// back at their size before it.
#include "fuzz_input.h"
#include "pm_setup.h"

#include "pm/bsedos.h"
#include "pm/pmgpi.h"
#include "pm/pmx_driver.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_messages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr char kClass[] = "FuzzPlainWindow";
constexpr char kLiarClass[] = "FuzzLiarWindow";
constexpr std::size_t kMaxOps = 64;

// What the lying window claims about its text; a procedure's answers are
// not to be trusted by the layer that asked.
ULONG g_claimedLength = 0;

// Answers a text query with whatever length text() last stored in g_claimedLength and supplies no
// text to match it. Everything else gets the default handling.
MRESULT EXPENTRY LiarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // message() can send this number with a null parameter, so mp1 is tested before it is written
    // through.
    if (msg == WM_QUERYWINDOWPARAMS && mp1 != nullptr) {
        static_cast<WNDPARAMS*>(PVOIDFROMMP(mp1))->cchText = g_claimedLength;
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The classes are registered inside the static initializer, so once per process however many
// inputs run. The plain class has 8 bytes of window words and the lying one none, which puts most
// indexes tried by words() outside what a window owns.
HAB hab() {
    static HAB h = [] {
        HAB a = fuzz::session(pmx::DriverKind::Null);
        WinRegisterClass(a, kClass, WinDefWindowProc, 0, 8);
        WinRegisterClass(a, kLiarClass, LiarProc, 0, 0);
        return a;
    }();
    return h;
}

// One input's worth of calls. Each operation draws its handles from the lists the earlier ones
// filled, and takeDown() works through the same lists at the end.
class Run {
  public:
    explicit Run(fuzz::Input& in) : in_(in) {}

    void go() {
        // Counts are compared with this starting point rather than with zero, because the session
        // may hold objects of its own. Only the queue must end at exactly 0, since takeDown()
        // drains it.
        const pmx::HandleCounts start = pmx::handleCounts();
        // Each op() uses at least one byte for its choice, so a short input ends the loop before
        // kMaxOps does.
        for (std::size_t n = 0; n < kMaxOps && !in_.empty(); ++n)
            op();
        takeDown();
        const pmx::HandleCounts end = pmx::handleCounts();
        fuzz::check(end.windows == start.windows, "windows left behind");
        fuzz::check(end.presentationSpaces == start.presentationSpaces, "PSs left behind");
        fuzz::check(end.memoryObjects == start.memoryObjects, "memory objects left behind");
        fuzz::check(end.timers == start.timers, "timers left behind");
        fuzz::check(end.queuedMessages == 0, "messages left in the queue");
    }

  private:
    // Picks a handle without regard to what the caller needs: a presentation space may go where a
    // window is expected, and the reverse. With bytes 7 and 6, 7 % 5 selects case 2 and 6 % 4
    // gives HWND_DESKTOP + 2. An empty list falls back to the desktop or 0, so nothing is indexed
    // out of an empty vector.
    ULONG handle() {
        switch (in_.pick(5)) {
        case 0: return windows_.empty() ? HWND_DESKTOP : windows_[in_.pick(windows_.size())];
        case 1: return pses_.empty() ? 0 : pses_[in_.pick(pses_.size())];
        case 2: return HWND_DESKTOP + in_.pick(4); // desktop, object, top, bottom
        case 3: return dead_.empty() ? 0 : dead_[in_.pick(dead_.size())];
        default: return in_.take<ULONG>();
        }
    }

    // A window size: now and then any 32-bit value, mostly a small one so that
    // painting stays quick enough to try many inputs.
    LONG extent() {
        // The remainder keeps the sign of v, so the small sizes run from -1023 to 1023: 5000
        // becomes 904 and -5000 becomes -904. The full value survives only when the next byte is
        // 0xFF.
        const LONG v = in_.take<LONG>();
        return in_.byte() == 0xFF ? v : v % 1024;
    }

    // A message parameter: never an address other than the zeroed scratch.
    MPARAM param(ULONG msg) {
        // An earlier callee may have written into the scratch, so it is zeroed before each use.
        // Both parameters of one message can point at it.
        std::memset(scratch_.data(), 0, scratch_.size());
        switch (in_.pick(4)) {
        case 0: return nullptr;
        case 1: return scratch_.data();
        // A system message may take its parameter for an address: only the
        // messages of the application get handles and numbers.
        case 2: return msg >= WM_USER ? MPFROMLONG(handle()) : nullptr;
        default: return msg >= WM_USER ? MPFROMLONG(in_.take<ULONG>()) : nullptr;
        }
    }

    void op() {
        switch (in_.pick(12)) {
        case 0: create(); break;
        case 1: destroy(); break;
        case 2: message(); break;
        case 3: words(); break;
        case 4: geometry(); break;
        case 5: paint(); break;
        case 6: path(); break;
        case 7: timer(); break;
        case 8: memory(); break;
        case 9: text(); break;
        case 10: tree(); break;
        default: pmx::drainQueue(hab()); break;
        }
    }

    void create() {
        const HWND parent = in_.byte() & 1 ? HWND_DESKTOP : handle();
        static constexpr const char* classes[] = {kClass, kLiarClass, "NoSuchClass"};
        // The last name is never registered here, so that creation with an unknown class is tried
        // too.
        const char* cls = classes[in_.pick(3)];
        HWND h = WinCreateWindow(parent, cls, "w", in_.take<ULONG>(), in_.take<SHORT>(),
                                 in_.take<SHORT>(), extent(), extent(), handle(), HWND_TOP,
                                 in_.take<USHORT>(), nullptr, nullptr);
        // A refused creation leaves nothing to track. Any handle returned must be recorded, or
        // takeDown() would miss it and the window count would not match.
        if (h != NULLHANDLE) windows_.push_back(h);
    }

    void destroy() {
        const HWND h = handle();
        // The handle is added to dead_ but not taken out of windows_, so case 0 of handle() can
        // also give a destroyed window, and takeDown() will try to destroy it a second time.
        if (WinDestroyWindow(h)) dead_.push_back(h);
    }

    void message() {
        const HWND h = handle();
        // Half the choices cover all 16-bit numbers, system messages included; the other half stay
        // in WM_USER to WM_USER + 255, where param() may hand out handles and numbers.
        const ULONG msg = in_.byte() & 1 ? in_.take<USHORT>() : WM_USER + in_.byte();
        MPARAM mp1 = param(msg);
        MPARAM mp2 = param(msg);
        if (in_.byte() & 1)
            WinSendMsg(h, msg, mp1, mp2);
        else if (mp1 != scratch_.data() && mp2 != scratch_.data())
            WinPostMsg(h, msg, mp1, mp2); // a posted address would outlive the scratch
    }

    void words() {
        const HWND h = handle();
        // Reading a signed 16-bit value gives indexes from -32768 to 32767, so negative ones and
        // ones far past the window's own words are both tried.
        const LONG index = static_cast<LONG>(in_.take<SHORT>());
        switch (in_.pick(6)) {
        case 0: WinSetWindowULong(h, index, in_.take<ULONG>()); break;
        case 1: WinQueryWindowULong(h, index); break;
        case 2: WinSetWindowUShort(h, index, in_.take<USHORT>()); break;
        case 3: WinQueryWindowUShort(h, index); break;
        // Only null is stored as a pointer, so this call puts no made-up address into a window
        // word.
        case 4: WinSetWindowPtr(h, index, nullptr); break;
        default: WinQueryWindowPtr(h, index); break;
        }
    }

    void geometry() {
        const HWND h = handle();
        RECTL r{};
        SWP swp{};
        WinQueryWindowRect(h, &r);
        WinQueryWindowPos(h, &swp);
        WinSetWindowPos(h, handle(), in_.take<LONG>(), in_.take<LONG>(), extent(), extent(),
                        in_.take<ULONG>());
        // The edges are taken as they come, so the rectangle may be empty or have its sides
        // swapped.
        RECTL inv{in_.take<LONG>(), in_.take<LONG>(), in_.take<LONG>(), in_.take<LONG>()};
        WinInvalidateRect(h, in_.byte() & 1 ? &inv : nullptr, in_.byte() & 1);
        std::array<POINTL, 4> pts{};
        // The count is 0 to 4 and must not exceed the size of pts, since the callee works on that
        // many points in place.
        WinMapWindowPoints(h, handle(), pts.data(), static_cast<LONG>(in_.pick(5)));
    }

    void paint() {
        switch (in_.pick(4)) {
        case 0: {
            HPS ps = WinGetPS(handle());
            if (ps != NULLHANDLE) pses_.push_back(ps);
            break;
        }
        case 1: {
            const HPS ps = handle();
            // As with windows, a released handle stays in pses_ as well, so later operations and
            // takeDown() may release it again.
            if (WinReleasePS(ps)) dead_.push_back(ps);
            break;
        }
        case 2: GpiSetColor(handle(), in_.take<LONG>()); break;
        default: {
            RECTL r{in_.take<LONG>(), in_.take<LONG>(), in_.take<LONG>(), in_.take<LONG>()};
            WinFillRect(handle(), &r, in_.take<LONG>());
            break;
        }
        }
    }

    // No order is imposed on the calls: a path may be ended or filled without having been begun,
    // or begun twice. Two of the five choices add a point, so paths that do get begun tend to have
    // something in them.
    void path() {
        const HPS ps = handle();
        switch (in_.pick(5)) {
        case 0: GpiBeginPath(ps, in_.take<LONG>()); break;
        case 1: GpiEndPath(ps); break;
        case 2: GpiFillPath(ps, in_.take<LONG>(), in_.take<LONG>()); break;
        default: {
            POINTL p{in_.take<LONG>(), in_.take<LONG>()};
            if (in_.byte() & 1)
                GpiMove(ps, &p);
            else
                GpiLine(ps, &p);
            break;
        }
        }
    }

    void timer() {
        const HWND h = handle();
        // Only ids 0 to 3 are used, so that starting a timer already running and stopping one that
        // exists come up often.
        const ULONG id = in_.pick(4);
        if (in_.byte() & 1) {
            // A timer of 0 ms is always due: draining the queue would spin.
            const ULONG got = WinStartTimer(hab(), h, id, 20 + 1000 * in_.pick(3));
            // Without a window the returned id is the one that names the timer; with a window it
            // is the id passed in. takeDown() needs the right one to stop it.
            if (got != 0) timers_.push_back({h, h == NULLHANDLE ? got : id});
        } else {
            WinStopTimer(hab(), h, id);
        }
    }

    void memory() {
        switch (in_.pick(3)) {
        case 0: {
            PVOID p = nullptr;
            // Sizes run from 0 to 65535 with any flags, and only a successful allocation is
            // recorded.
            if (DosAllocMem(&p, in_.take<USHORT>(), in_.take<ULONG>()) == NO_ERROR)
                blocks_.push_back(p);
            break;
        }
        case 1: {
            if (blocks_.empty()) break;
            const std::size_t i = in_.pick(blocks_.size());
            // Unlike windows, a freed block does leave its live list. The search for stale
            // addresses below relies on blocks_ holding live blocks only, and takeDown() must not
            // free one twice.
            if (DosFreeMem(blocks_[i]) == NO_ERROR) {
                freed_.push_back(blocks_[i]);
                blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            break;
        }
        default: {
            // Addresses that are not the base of a live object: refused.
            PVOID bogus = scratch_.data();
            if (!freed_.empty() && in_.byte() & 1) {
                PVOID stale = freed_[in_.pick(freed_.size())];
                // A later allocation may have been given the same address.
                if (std::find(blocks_.begin(), blocks_.end(), stale) == blocks_.end())
                    bogus = stale;
            }
            // This choice overrides a stale address picked above. One byte past a live base lies
            // inside or at the end of that object but is not its base, so it must be refused.
            if (!blocks_.empty() && in_.byte() & 1)
                bogus = static_cast<char*>(blocks_[in_.pick(blocks_.size())]) + 1;
            fuzz::check(DosFreeMem(bogus) != NO_ERROR, "DosFreeMem took a bogus address");
            break;
        }
        }
    }

    void text() {
        const HWND h = handle();
        if (in_.byte() & 1) {
            // The string may contain zero bytes; c_str() then makes the window text end at the
            // first of them.
            const std::string s = in_.text(40);
            WinSetWindowText(h, s.c_str());
        } else {
            // Set before the query so that a lying window reports this length while the buffer
            // below stays at 64 bytes.
            g_claimedLength = in_.take<ULONG>();
            char buffer[64];
            // The limit runs from -1 to 63, so negative and zero limits are tried and the buffer
            // is never overstated.
            const LONG max = static_cast<LONG>(in_.pick(sizeof buffer + 1)) - 1;
            const LONG n = WinQueryWindowText(h, max, buffer);
            // A limit of zero or less must copy nothing. Otherwise the count has to stay below the
            // limit to leave room for the terminator: with a limit of 10, at most 9 characters.
            fuzz::check(n >= 0 && (max <= 0 ? n == 0 : n < max), "text longer than its buffer");
        }
    }

    void tree() {
        // The window and its new parent or owner come from the same pool, so a window may be
        // offered itself or one of its own descendants.
        const HWND h = handle();
        switch (in_.pick(7)) {
        case 0: WinSetParent(h, handle(), FALSE); break;
        case 1: WinSetOwner(h, handle()); break;
        case 2: WinQueryWindow(h, in_.take<SHORT>()); break;
        case 3: WinWindowFromID(h, in_.take<USHORT>()); break;
        case 4: WinShowWindow(h, in_.byte() & 1); break;
        case 5: WinEnableWindow(h, in_.byte() & 1); break;
        default: WinSetFocus(HWND_DESKTOP, h); break;
        }
    }

    // Stops timers and releases presentation spaces while their windows may still exist, then
    // destroys the windows. The queue is drained last, because the steps before it may post
    // messages and go() expects none left. Results are ignored: some handles are already gone.
    void takeDown() {
        for (const auto& t : timers_)
            WinStopTimer(hab(), t.hwnd, t.id);
        for (HPS ps : pses_)
            WinReleasePS(ps);
        for (HWND h : windows_)
            WinDestroyWindow(h);
        for (PVOID p : blocks_)
            DosFreeMem(p);
        pmx::drainQueue(hab());
    }

    // A timer is stopped by window and id together, so both are kept.
    struct Timer {
        HWND hwnd;
        ULONG id;
    };

    fuzz::Input& in_;
    std::vector<HWND> windows_;
    std::vector<HPS> pses_;
    // Holds destroyed windows and released presentation spaces alike, hence the plain ULONG.
    std::vector<ULONG> dead_;
    std::vector<Timer> timers_;
    std::vector<PVOID> blocks_;
    std::vector<PVOID> freed_;
    // Aligned and zeroed so that a callee may treat it as a parameter structure.
    alignas(16) std::array<std::uint8_t, 1024> scratch_{};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Called before Run takes its first counts; otherwise whatever making the session creates
    // could appear between the two counts of the first input.
    hab();
    fuzz::Input in(data, size);
    Run(in).go();
    return 0;
}
