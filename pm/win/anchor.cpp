// The process's one anchor block and its one message queue.
#include "driver/driver.h"
#include "win/builtin_classes.h"
#include "win/core_state.h"
#include "win/message_trace.h"

namespace pm {
namespace {

void resetRoot(Window& root, HWND hwnd, LONG cx, LONG cy) {
    root.hwnd = hwnd;
    root.parent = NULLHANDLE;
    root.children.clear();
    root.style = hwnd == HWND_DESKTOP ? WS_VISIBLE : 0;
    root.cx = cx;
    root.cy = cy;
}

} // namespace
} // namespace pm

using namespace pm;

HAB WinInitialize(ULONG) {
    Core& c = core();
    if (c.hab != NULLHANDLE)
        return c.hab; // one anchor block per process: a second call gets the same one
    c.hab = c.anchors.add(std::make_unique<AnchorBlock>());
    takeLastError();
    readMessageTraceSwitch();
    const SIZEL screen = driver().screenSize();
    resetRoot(c.desktop, HWND_DESKTOP, screen.cx, screen.cy);
    resetRoot(c.object, HWND_OBJECT, 0, 0);
    registerBuiltinClasses();
    return c.hab;
}

BOOL WinTerminate(HAB hab) {
    if (!habValid(hab)) return FALSE;
    Core& c = core();
    destroyAllWindows();
    releaseAllWindowPSs();
    c.timers.clear();
    c.queue.clear();
    c.classes.clear();
    c.predefined.clear(); // the next WinInitialize registers them again, maybe for another driver
    c.focus = c.capture = c.active = NULLHANDLE;
    c.queues.remove(c.hmq);
    c.hmq = NULLHANDLE;
    c.anchors.remove(c.hab);
    c.hab = NULLHANDLE;
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB hab, LONG) {
    if (!habValid(hab)) return NULLHANDLE;
    Core& c = core();
    if (c.hmq == NULLHANDLE) c.hmq = c.queues.add(std::make_unique<MessageQueue>());
    return c.hmq;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
    Core& c = core();
    if (!c.queues.contains(hmq)) {
        setError(PMERR_INVALID_HMQ);
        return FALSE;
    }
    c.queue.clear();
    c.queues.remove(hmq);
    c.hmq = NULLHANDLE;
    return TRUE;
}

// The error belongs to the thread, not to the anchor block: it is read (and
// cleared) whatever the handle.
ERRORID WinGetLastError(HAB) {
    return takeLastError();
}
