#include "support/pm_session.h"

#include "pm/pmx_driver.h"
#include "support/message_log.h"
#include "support/recording_proc.h"

namespace pmtest {

namespace {
HAB g_hab = NULLHANDLE;
}

HAB initPm(pmx::DriverKind kind) {
    if (g_hab != NULLHANDLE) return g_hab;
    pmx::selectDriver(kind);
    g_hab = WinInitialize(0);
    WinCreateMsgQueue(g_hab, 0);
    return g_hab;
}

HAB hab() {
    return initPm();
}

void PmTest::SetUp() {
    hab_ = initPm();
    log().clear();
    log().ignoreNone();
    log().onlyWindows({});
    clearReply();
}

void PmTest::TearDown() {
    clearReply();
    log().clear();
}

} // namespace pmtest

// Leak checking: fontconfig keeps a cache for the life of the process that it
// never frees; that is not ours to report. (Every test of the session links
// this file, so the hook is always there.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
