// Code that must run inside a modal loop (a dialog's, a pop-up menu's): the
// test queues it before starting the loop, and the loop runs it.
#pragma once

#include "support/helper_window.h"

namespace pmtest {

// Runs `task` when the next message loop dispatches it (posted: it keeps its
// place in the queue among the other posted messages).
inline BOOL runLater(Task task) {
    return postTask(std::move(task));
}
// Runs `task` from a timer once `ms` milliseconds have passed and the queue is
// otherwise empty. For waiting on something outside the queue only.
inline ULONG runAfter(ULONG ms, Task task) {
    return startTimerTask(ms, std::move(task));
}

} // namespace pmtest
