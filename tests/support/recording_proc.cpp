/*
 * Writes messages to the shared log and then passes them on, along one of two paths. The test's
 * own windows and dialogs ask the reply hook first and fall back to the default procedure.
 * Subclassed windows skip the hook and go to the procedure they had before, which is kept in a map
 * by window handle.
 */
#include "support/recording_proc.h"

#include "pm/pmx_messages.h"
#include "support/message_log.h"

#include <map>

namespace pmtest {

namespace {

Reply& reply() {
    static Reply r;
    return r;
}

std::map<HWND, PFNWP>& subclassed() {
    static std::map<HWND, PFNWP> m;
    return m;
}

void record(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Each procedure records before it answers, so messages sent while answering appear after the
    // one that caused them.
    log().add({hwnd, msg, mp1, mp2, pmx::inPostedMessage() ? unsigned{posted} : unsigned{sent}});
}

std::optional<MRESULT> answer(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // A copy: the reply may replace itself while it runs.
    Reply r = reply();
    if (!r) return std::nullopt;
    return r(hwnd, msg, mp1, mp2);
}

// The old procedure is copied out first because WM_DESTROY removes the map entry, yet must still
// reach that procedure. A window without an entry gets default processing.
MRESULT subclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    record(hwnd, msg, mp1, mp2);
    auto it = subclassed().find(hwnd);
    if (it == subclassed().end()) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    PFNWP next = it->second;
    if (msg == WM_DESTROY) subclassed().erase(it);
    return next(hwnd, msg, mp1, mp2);
}

} // namespace

void setReply(Reply r) {
    reply() = std::move(r);
}
void clearReply() {
    reply() = nullptr;
}

MRESULT recordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    record(hwnd, msg, mp1, mp2);
    if (auto r = answer(hwnd, msg, mp1, mp2)) return *r;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT recordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    record(hwnd, msg, mp1, mp2);
    if (auto r = answer(hwnd, msg, mp1, mp2)) return *r;
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

PCSZ recordingClass(HAB hab) {
    static const char kName[] = "pmtest.Recorder";
    WinRegisterClass(hab, kName, recordingProc, 0, sizeof(void*));
    return kName;
}

BOOL recordWindow(HWND hwnd) {
    PFNWP old = WinSubclassWindow(hwnd, subclassProc);
    if (!old) return FALSE;
    subclassed()[hwnd] = old;
    return TRUE;
}

} // namespace pmtest
