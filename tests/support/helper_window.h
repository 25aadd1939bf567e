// A hidden window of the test support that runs tasks from inside whatever
// message loop is dispatching: a posted message or a timer each carries one.
#pragma once

#include "pm/pm.h"

#include <functional>

namespace pmtest {

using Task = std::function<void()>;

// The helper window, created on first use in the current session.
HWND helperWindow();
// The task runs when the loop dispatches the posted message (FALSE: not posted).
BOOL postTask(Task task);
// The task runs once when the timer fires; returns the timer id (0: failed).
ULONG startTimerTask(ULONG ms, Task task);
// Forgets a timer task that has not run yet.
void stopTimerTask(ULONG id);

} // namespace pmtest
