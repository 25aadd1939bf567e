#include "register_plugin.h"

#include "clock_class.h"
#include "module_state.h"
#include "pm/pmwin.h"

#include <cstring>
#include <type_traits>

static_assert(std::is_same_v<decltype(&REGISTERPLUGINPROC), PFNREGISTERPLUGIN>);

// Plain zero-initialised data: nothing of the module's own runs at load.
constinit HMODULE hmodPlugin = NULLHANDLE;
constinit HAB habHost = NULLHANDLE;

namespace {
void describeClass(PluginClassInfo* record) {
    // Only the name and its NUL: the rest of the field stays the host's.
    std::memcpy(record->className, CLOCK_CLASS_NAME, sizeof CLOCK_CLASS_NAME);
    record->blockSize = CLOCKDATA_SIZE;
    record->blockSize2 = CLOCKDATA_SIZE;
    record->extraByte = CLOCK_CLASS_EXTRA_BYTE;
}
} // namespace

extern "C" ULONG REGISTERPLUGINPROC(HMODULE hmod, HAB hab, PluginClassInfo* records,
                                    USHORT* count) {
    hmodPlugin = hmod;
    habHost = hab;
    *count = 0;
    const USHORT index = *count;
    *count = static_cast<USHORT>(index + 1);
    describeClass(&records[index]);
    // A refused registration shows later, when windows of the class cannot be made.
    WinRegisterClass(habHost, CLOCK_CLASS_NAME, ClockWndProc, CS_SIZEREDRAW, CLOCK_WINDOW_WORDS);
    return 1;
}
