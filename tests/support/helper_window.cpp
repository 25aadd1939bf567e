/*
 * Runs closures from inside a message loop by storing each under a numeric id and letting a
 * message or timer carry only that id. The task goes into its map before PM is asked to deliver
 * it, and a failed request takes it out again. One id counter serves both maps.
 */
#include "support/helper_window.h"

#include "support/pm_session.h"

#include <map>

namespace pmtest {

namespace {

constexpr ULONG kRunTask = WM_USER + 0x7e1;

struct Tasks {
    ULONG nextId = 1;
    std::map<ULONG, Task> posted;
    std::map<ULONG, Task> timers;
};

Tasks& tasks() {
    static Tasks t;
    return t;
}

HWND g_helper = NULLHANDLE;

// The entry is erased before the call, so the task can post, start or stop others while it runs.
// An id without an entry, such as a stopped timer's late WM_TIMER, does nothing.
void runAndForget(std::map<ULONG, Task>& from, ULONG id) {
    auto it = from.find(id);
    if (it == from.end()) return;
    Task task = std::move(it->second);
    from.erase(it);
    task();
}

MRESULT helperProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case kRunTask: runAndForget(tasks().posted, LONGFROMMP(mp1)); return nullptr;
    case WM_TIMER: {
        ULONG id = SHORT1FROMMP(mp1);
        // PM timers repeat until stopped, so this makes the task run once.
        WinStopTimer(hab(), hwnd, id);
        runAndForget(tasks().timers, id);
        return nullptr;
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Ids run from 1 to TID_USERMAX and then restart at 1, which leaves 0 free to mean failure.
ULONG nextId() {
    ULONG id = tasks().nextId++;
    if (tasks().nextId > TID_USERMAX) tasks().nextId = 1;
    return id;
}

} // namespace

HWND helperWindow() {
    if (g_helper != NULLHANDLE && WinIsWindow(hab(), g_helper)) return g_helper;
    static const char kClass[] = "pmtest.Helper";
    WinRegisterClass(hab(), kClass, helperProc, 0, 0);
    g_helper = WinCreateWindow(HWND_DESKTOP, kClass, "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 0,
                               nullptr, nullptr);
    return g_helper;
}

BOOL postTask(Task task) {
    ULONG id = nextId();
    tasks().posted[id] = std::move(task);
    if (WinPostMsg(helperWindow(), kRunTask, MPFROMLONG(id), nullptr)) return TRUE;
    tasks().posted.erase(id);
    return FALSE;
}

ULONG startTimerTask(ULONG ms, Task task) {
    ULONG id = nextId();
    tasks().timers[id] = std::move(task);
    if (WinStartTimer(hab(), helperWindow(), id, ms)) return id;
    tasks().timers.erase(id);
    return 0;
}

void stopTimerTask(ULONG id) {
    if (tasks().timers.erase(id)) WinStopTimer(hab(), helperWindow(), id);
}

} // namespace pmtest
