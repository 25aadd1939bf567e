#include "support/pm_session.h"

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
