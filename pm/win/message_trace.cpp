/*
 * Holds the trace flag, sets it from the environment and formats each traced message as one line
 * on stderr.
 */
#include "win/message_trace.h"

#include "pm/pmx_messages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pm {

constinit bool messageTraceOn = false;

void readMessageTraceSwitch() {
    const char* value = std::getenv("PM_TRACE_MESSAGES");
    messageTraceOn = value && *value && std::strcmp(value, "0") != 0;
}

void writeMessageTrace(const char* how, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2,
                       std::size_t depth) {
    // Two spaces per running window procedure, capped so that deep nesting stays readable: depth 3
    // indents by 6, depth 40 by 64.
    const int indent = static_cast<int>(depth > 32 ? 32 : depth) * 2;
    std::fprintf(stderr, "pm: %*s%-10s %-20s hwnd 0x%08x mp1 0x%jx mp2 0x%jx\n", indent, "", how,
                 pmx::messageName(msg).c_str(), static_cast<unsigned>(hwnd),
                 static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(mp1)),
                 static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(mp2)));
}

} // namespace pm
