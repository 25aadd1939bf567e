/*
 * Runs the settings dialog against a block owned by the test, with a recording window in place of
 * the clock. SetUp makes that window and points the block at it, so it must come before open(),
 * which fills in the settings and loads the dialog on the block. The dialog's repaint requests
 * land in a shared message log, where drainRedraws() counts them. The other helpers read the
 * controls by sending them messages.
 */
#include "settings_fixture.h"

#include "clock_contract/host_commands.h"
#include "module_under_test.h"
#include "pm/pmx_messages.h"
#include "settings_dialog.h"
#include "support/message_log.h"
#include "support/recording_proc.h"

#include <cstring>
#include <ostream>

namespace segtest {

void SettingsFixture::SetUp() {
    pmtest::PmTest::SetUp();
    clockModule();
    clock_ = WinCreateWindow(HWND_DESKTOP, pmtest::recordingClass(hab_), "clock", 0, 0, 0, 100, 30,
                             NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(clock_, NULLHANDLE);
    std::memset(&block_, 0, sizeof block_);
    block_.hwndClock = clock_;
}

void SettingsFixture::TearDown() {
    // The dialog goes first, while the clock window that owns it still exists.
    close();
    WinDestroyWindow(clock_);
    pmx::drainQueue(hab_);
    pmtest::PmTest::TearDown();
}

void SettingsFixture::open(const ClockSettings& settings) {
    block_.settings = settings;
    dlg_ = WinLoadDlg(HWND_DESKTOP, clock_, SettingsDlgProc, clockModule(), 1000, &block_);
    ASSERT_NE(dlg_, NULLHANDLE);
    // Messages caused by opening are dispatched and forgotten, so later counts belong to the
    // test's own actions.
    drainRedraws();
    pmtest::log().clear();
}

void SettingsFixture::close() {
    if (dlg_ != NULLHANDLE) WinDestroyWindow(dlg_);
    dlg_ = NULLHANDLE;
}

int SettingsFixture::drainRedraws() {
    // Counting starts at the present end of the log, so a request recorded earlier is not counted
    // again.
    const std::size_t from = pmtest::log().entries().size();
    pmx::drainQueue(hab_);
    int redraws = 0;
    const auto& entries = pmtest::log().entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (entries[i].hwnd == clock_ && entries[i].msg == UM_REDRAW) ++redraws;
    return redraws;
}

LONG SettingsFixture::selection(ULONG idList) const {
    // No selection comes back as 0xFFFF; the cast to SHORT makes it -1 instead of 65535.
    return static_cast<SHORT>(
        SHORT1FROMMR(WinSendMsg(item(idList), LM_QUERYSELECTION, MPFROMLONG(LIT_FIRST), MPVOID)));
}

std::string SettingsFixture::text(ULONG id) const {
    char buffer[64] = {};
    WinQueryDlgItemText(dlg_, id, sizeof buffer, buffer);
    return buffer;
}

LONG SettingsFixture::arm() const {
    return static_cast<LONG>(
        LONGFROMMR(WinSendMsg(item(1021), SLM_QUERYSLIDERINFO,
                              MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPVOID)));
}

bool SettingsFixture::checked(ULONG id) const {
    return SHORT1FROMMR(WinSendMsg(item(id), BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
}

} // namespace segtest

bool operator==(const ClockSettings& a, const ClockSettings& b) {
    // Compares every byte, so a new field is included without a change here, but so is any
    // padding.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
