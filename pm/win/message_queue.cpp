// Send is a call; post is the queue. WinGetMsg/WinPeekMsg take, in order:
// posted messages (FIFO), then WM_PAINT for a shown invalid window, then
// WM_TIMER for a due timer. WM_PAINT and WM_TIMER are never queued, so they
// cannot pile up.
#include "driver/driver.h"
#include "pm/pmx_messages.h"
#include "win/core_state.h"
#include "win/message_trace.h"

#include <algorithm>
#include <chrono>

namespace pm {

bool MsgFilter::accepts(HWND target, ULONG msg) const {
    if (hwnd != NULLHANDLE && !isDescendant(target, hwnd)) return false;
    if (first == 0 && last == 0) return true;
    if (first <= last) return msg >= first && msg <= last;
    return msg >= first || msg <= last; // a reversed range excludes what lies between
}

ULONG messageTime() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<ULONG>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void purgeQueuedFor(HWND hwnd) {
    auto& q = core().queue;
    q.erase(std::remove_if(q.begin(), q.end(), [hwnd](const QMSG& m) { return m.hwnd == hwnd; }),
            q.end());
}

} // namespace pm

using namespace pm;

namespace {

// One entry per window procedure call now running: its window, and whether
// WinDispatchMsg made the call.
struct ProcCall {
    HWND hwnd;
    bool posted;
};

std::vector<ProcCall>& callStack() {
    static std::vector<ProcCall> stack;
    return stack;
}

MRESULT callProc(const Window& w, bool posted, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (messageTraceOn)
        writeMessageTrace(posted ? "dispatched" : "sent", hwnd, msg, mp1, mp2, callStack().size());
    callStack().push_back(ProcCall{hwnd, posted});
    const MRESULT result = w.proc(hwnd, msg, mp1, mp2);
    callStack().pop_back();
    return result;
}

QMSG makeMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return QMSG{hwnd, msg, mp1, mp2, messageTime(), driver().lastPointerPos(), 0};
}

// One message if any is ready, without waiting.
bool nextMessage(const MsgFilter& filter, bool remove, QMSG* out) {
    auto& q = core().queue;
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (!filter.accepts(it->hwnd, it->msg)) continue;
        *out = *it;
        if (remove) q.erase(it);
        return true;
    }
    if (const HWND hwnd = invalidWindow(filter)) {
        *out = makeMsg(hwnd, WM_PAINT, MPVOID, MPVOID);
        return true;
    }
    return dueTimer(filter, remove, out);
}

} // namespace

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* w = checkWindow(hwnd);
    if (!w || !w->proc) return nullptr;
    return callProc(*w, false, hwnd, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (core().hab == NULLHANDLE) {
        setError(PMERR_INVALID_HMQ);
        return FALSE;
    }
    if (hwnd != NULLHANDLE && !checkWindow(hwnd)) return FALSE;
    if (messageTraceOn) writeMessageTrace("posted", hwnd, msg, mp1, mp2, callStack().size());
    core().queue.push_back(makeMsg(hwnd, msg, mp1, mp2));
    driver().wake();
    return TRUE;
}

BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast) {
    if (!habValid(hab)) return FALSE;
    if (!pqmsg) {
        setError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    const MsgFilter filter{hwndFilter, msgFilterFirst, msgFilterLast};
    while (!nextMessage(filter, true, pqmsg)) {
        if (core().hab != hab) // terminated from inside the wait
            return FALSE;
        driver().wait(msToNextTimer());
    }
    return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
}

BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast,
                ULONG fl) {
    if (!habValid(hab)) return FALSE;
    if (!pqmsg) {
        setError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    const MsgFilter filter{hwndFilter, msgFilterFirst, msgFilterLast};
    if (nextMessage(filter, (fl & PM_REMOVE) != 0, pqmsg)) return TRUE;
    driver().wait(0); // let input that already arrived become messages
    return nextMessage(filter, (fl & PM_REMOVE) != 0, pqmsg) ? TRUE : FALSE;
}

MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg) {
    if (!habValid(hab) || !pqmsg) return nullptr;
    // A message whose window died after it was queued goes nowhere.
    Window* w = windowFromHandle(pqmsg->hwnd);
    if (!w || !w->proc) return nullptr;
    return callProc(*w, true, pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}

bool pmx::inPostedMessage() {
    return !callStack().empty() && callStack().back().posted;
}

HWND pm::runningWindow() {
    return callStack().empty() ? NULLHANDLE : callStack().back().hwnd;
}
