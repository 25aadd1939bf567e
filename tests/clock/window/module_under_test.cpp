/*
 * Loads the module under test, finds its entry point by name and has it register the clock class.
 * The handle is kept in a static, so PM is initialized and the module loaded only once, on first
 * use.
 */
#include "module_under_test.h"

#include "pm/pm.h"
#include "support/pm_session.h"

#include <gtest/gtest.h>

#include <cstring>

namespace segtest {

std::string modulePath() {
    return SEGCLOCK_MODULE_PATH;
}

HMODULE clockModule() {
    static HMODULE hmod = [] {
        pmtest::initPm();
        char reason[256] = {};
        HMODULE h = NULLHANDLE;
        const APIRET rc = DosLoadModule(reason, sizeof reason, SEGCLOCK_MODULE_PATH, &h);
        EXPECT_EQ(rc, NO_ERROR) << reason;
        return h;
    }();
    return hmod;
}

PFNREGISTERPLUGIN registerEntry() {
    PFN fn = nullptr;
    EXPECT_EQ(DosQueryProcAddr(clockModule(), 0, REGISTERPLUGINPROC_NAME, &fn), NO_ERROR);
    return reinterpret_cast<PFNREGISTERPLUGIN>(fn);
}

void registerClockClass() {
    PluginClassInfo records[2] = {};
    USHORT count = 0;
    ASSERT_EQ(registerEntry()(clockModule(), pmtest::hab(), records, &count), 1u);
}

// The host bytes and both handles get recognizable values, so a test can tell what creation
// changed. The caller owns the block until a clock window takes it.
ClockData* newBlock() {
    PVOID p = nullptr;
    EXPECT_EQ(DosAllocMem(&p, CLOCKDATA_SIZE, PAG_READ | PAG_WRITE | PAG_COMMIT), NO_ERROR);
    auto* block = static_cast<ClockData*>(p);
    for (std::size_t i = 0; i < HOST_AREA_SIZE; ++i)
        block->hostArea[i] = BYTE(0xA0 + i % 16);
    std::memset(&block->settings, 0, sizeof block->settings);
    block->hwndMenu = 0x1234;
    block->hwndClock = 0x5678;
    return block;
}

} // namespace segtest
