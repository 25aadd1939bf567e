// Messages as the layer sees them: their names, where the one being handled
// came from, and emptying the queue. This layer's own extension, for the host
// and the tests, never the plug-in.
#pragma once

#include "os2def.h"

#include <string>

namespace pmx {

// "WM_CREATE", "BM_CLICK" ... for a message this layer knows, "0x1234" otherwise.
// The message trace (PM_TRACE_MESSAGES=1 in the environment at WinInitialize:
// every message sent, posted and dispatched, on stderr) prints the same names.
std::string messageName(ULONG msg);

// True while the innermost window procedure call now running was made by
// WinDispatchMsg (a posted message); false inside WinSendMsg and outside any
// procedure. The tests' recording procedures mark sent and posted messages by it.
bool inPostedMessage();

// Dispatches every posted message and due timer, then returns (for tests).
void drainQueue(HAB hab);

} // namespace pmx
