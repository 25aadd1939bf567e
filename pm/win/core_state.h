// The window core's process-wide state and the helpers its files share.
// Single thread: nothing here locks.
#pragma once

#include "pm/pmwin.h"
#include "win/handles.h"
#include "win/last_error.h"
#include "win/window.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pm {

struct Timer {
    HWND hwnd = NULLHANDLE;
    ULONG id = 0;
    std::chrono::milliseconds interval{0};
    std::chrono::steady_clock::time_point due;
};

// The anchor block and the message queue hold nothing of their own (the
// queue's messages are Core::queue): their records give them their handles.
struct AnchorBlock {};
struct MessageQueue {};

struct Core {
    HAB hab = NULLHANDLE; // the live anchor block, NULLHANDLE outside a session
    HMQ hmq = NULLHANDLE; // the live queue
    // One process, one anchor block and one queue at a time; a new session
    // gets new handles, so the old ones go stale.
    HandleTable<AnchorBlock, HandleType::Anchor> anchors;
    HandleTable<MessageQueue, HandleType::Queue> queues;
    HandleTable<Window, HandleType::Window> windows;
    Window desktop;
    Window object;
    std::map<std::string, std::unique_ptr<WindowClass>> classes;
    std::map<ULONG, std::unique_ptr<WindowClass>> predefined;
    std::deque<QMSG> queue;
    std::vector<Timer> timers;
    ULONG nextSystemTimerId = TID_USERMAX + 1;
    HWND focus = NULLHANDLE;
    HWND capture = NULLHANDLE;
    HWND active = NULLHANDLE;
    // From WinBeginPaint/WinGetPS, not yet released: a few at most, kept in a
    // vector whose room stays from one paint to the next.
    std::vector<std::pair<HPS, HWND>> windowPSs;
};

Core& core();

bool habValid(HAB hab);
// The window for a handle, or nullptr with PMERR_INVALID_HWND set.
Window* checkWindow(HWND hwnd);
// A window or one of the two roots (desktop, object window) as a parent.
Window* parentRecord(HWND hwnd);
bool isRoot(HWND hwnd);
// The window's own WS_VISIBLE and its ancestors' up to the desktop.
bool isShowing(const Window& w);
// True when `w` is `ancestor` or lies below it.
bool isDescendant(HWND w, HWND ancestor);
// The window's lower-left corner in desktop (or object-window) coordinates.
POINTL originOnRoot(HWND hwnd);

// Z-order: children front first. insertBehind is HWND_TOP, HWND_BOTTOM or a sibling.
void linkChild(Window& parent, HWND child, HWND insertBehind);
void unlinkChild(Window& parent, HWND child);

// Painting glue shared by the geometry and queue code.
void invalidateRect(Window& w, const RECTL& rect, bool includeChildren);
void validateWindow(Window& w);
void dropSurface(Window& w);
void releaseAllWindowPSs();

// Queue and timers.
struct MsgFilter {
    HWND hwnd = NULLHANDLE; // NULLHANDLE: any window
    ULONG first = 0, last = 0;
    bool accepts(HWND target, ULONG msg) const;
};
ULONG messageTime();
// The window of the innermost window procedure call now running; NULLHANDLE
// outside any.
HWND runningWindow();
// The next window (parent before children) that is shown, invalid and accepted.
HWND invalidWindow(const MsgFilter& filter);
// A due timer accepted by the filter, as a WM_TIMER message; `take` re-arms it.
bool dueTimer(const MsgFilter& filter, bool take, QMSG* out);
void purgeQueuedFor(HWND hwnd);
void stopTimersOf(HWND hwnd);
// Milliseconds until the next timer is due (0 if one is due), -1 for none.
int msToNextTimer();

// Destruction of everything left (WinTerminate).
void destroyAllWindows();

} // namespace pm
