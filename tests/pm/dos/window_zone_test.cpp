// DosGetDateTime gives each window the local time of its own zone: the zone
// of the window whose procedure is running, or of its nearest ancestor with
// one, else the system's.
#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_driver.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_zone.h"
#include "support/pm_session.h"
#include "support/scoped_tz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Windows of one class read the clock when told to by message, and each reading is noted with the
// window it belongs to. The fixture fixes the instant and sets the system's zone to UTC, so the
// hours and minutes depend only on the zones a test gives its windows. Tests build a small window
// tree, set zones, send or post the messages and compare the whole list, order included.
constexpr ULONG UM_READ = WM_USER;         // read the clock
constexpr ULONG UM_READ_VIA = WM_USER + 1; // send UM_READ to mp1's window, then read
constexpr char kClass[] = "ZoneReader";

struct Reading {
    HWND hwnd;
    int hour;
    int minute;
    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reading& r) {
    return os << "{" << r.hwnd << " " << r.hour << ":" << r.minute << "}";
}

// Global because the window procedure has no way to the fixture. SetUp empties it, so a test sees
// only its own readings.
std::vector<Reading> readings;

// The handle is just a label for the entry. DosGetDateTime is not given a window and must work out
// by itself whose procedure is running.
void read(HWND hwnd) {
    DATETIME dt{};
    DosGetDateTime(&dt);
    readings.push_back({hwnd, dt.hours, dt.minutes});
}

MRESULT EXPENTRY ReaderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == UM_READ) {
        read(hwnd);
        return 0;
    }
    if (msg == UM_READ_VIA) {
        // A sent message is handled before the call returns, so the other window's reading comes
        // first in the list and this window's own second.
        WinSendMsg(static_cast<HWND>(LONGFROMMP(mp1)), UM_READ, 0, 0);
        read(hwnd);
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class WindowZone : public ::testing::Test {
  protected:
    void SetUp() override {
        hab_ = pmtest::initPm(pmx::DriverKind::Null);
        WinRegisterClass(hab_, kClass, ReaderProc, 0, 0);
        // Without this, windows that have no zone would read the zone of the machine the test runs
        // on.
        tz_.set("UTC");
        // 2024-05-07 14:41:37 UTC.
        pmx::setClockSource(std::make_shared<pmx::FixedClock>(pmx::Instant{1715092897, 0}, 0));
        readings.clear();
    }
    void TearDown() override {
        for (HWND h : made_)
            WinDestroyWindow(h);
        pmx::setClockSource(nullptr);
    }
    HWND make(HWND parent) {
        HWND h = WinCreateWindow(parent, kClass, "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 1,
                                 nullptr, nullptr);
        // Only top-level windows are kept for TearDown. Destroying one destroys its children too,
        // so a child in the list would be destroyed twice.
        if (parent == HWND_DESKTOP) made_.push_back(h);
        return h;
    }

    HAB hab_ = NULLHANDLE;
    pmtest::ScopedTz tz_;
    std::vector<HWND> made_;
};

TEST_F(WindowZone, EachWindowReadsItsOwnOrItsAncestorsZone) {
    const HWND bar = make(HWND_DESKTOP);
    const HWND tokyo = make(bar), newYork = make(bar), plain = make(bar);
    const HWND inTokyo = make(tokyo);
    const HWND other = make(HWND_DESKTOP);
    ASSERT_TRUE(pmx::setWindowTimeZone(tokyo, "Asia/Tokyo"));
    ASSERT_TRUE(pmx::setWindowTimeZone(newYork, "America/New_York"));
    for (HWND h : {tokyo, newYork, plain, inTokyo, other, bar})
        WinSendMsg(h, UM_READ, 0, 0);
    // From 14:41 UTC, Tokyo is 9 hours ahead and New York, on summer time, 4 behind. inTokyo has
    // no zone and takes its parent's; plain finds none on itself or on bar and falls back to UTC.
    EXPECT_EQ(readings, (std::vector<Reading>{{tokyo, 23, 41},
                                              {newYork, 10, 41},
                                              {plain, 14, 41},
                                              {inTokyo, 23, 41},
                                              {other, 14, 41},
                                              {bar, 14, 41}}));
    // The query gives the zone in effect, inherited or not, and an empty name where no window up
    // the tree has one.
    EXPECT_EQ(pmx::windowTimeZone(inTokyo), "Asia/Tokyo");
    EXPECT_EQ(pmx::windowTimeZone(plain), "");
}

// A zone on the parent covers the children that have none of their own.
TEST_F(WindowZone, ParentsZoneCoversChildren) {
    const HWND bar = make(HWND_DESKTOP);
    const HWND kathmandu = make(bar), own = make(bar);
    ASSERT_TRUE(pmx::setWindowTimeZone(bar, "Asia/Kathmandu"));
    ASSERT_TRUE(pmx::setWindowTimeZone(own, "America/St_Johns"));
    WinSendMsg(kathmandu, UM_READ, 0, 0);
    WinSendMsg(own, UM_READ, 0, 0);
    // The parent's zone adds 5:45 and gives 20:26. The child's own zone goes before it: 2:30
    // behind UTC in May gives 12:11.
    EXPECT_EQ(readings, (std::vector<Reading>{{kathmandu, 20, 26}, {own, 12, 11}}));
}

// The innermost procedure decides, and the outer one reads its own zone again
// when the inner call has returned; a posted message reads like a sent one.
TEST_F(WindowZone, NestedAndPostedCalls) {
    const HWND tokyo = make(HWND_DESKTOP), newYork = make(HWND_DESKTOP);
    pmx::setWindowTimeZone(tokyo, "Asia/Tokyo");
    pmx::setWindowTimeZone(newYork, "America/New_York");
    WinSendMsg(newYork, UM_READ_VIA, MPFROMLONG(tokyo), 0);
    WinPostMsg(tokyo, UM_READ_VIA, MPFROMLONG(newYork), 0);
    // The posted message waits in the queue until this call. Its two readings therefore follow
    // those of the sent one, with the windows in the opposite order.
    pmx::drainQueue(hab_);
    EXPECT_EQ(readings,
              (std::vector<Reading>{
                  {tokyo, 23, 41}, {newYork, 10, 41}, {newYork, 10, 41}, {tokyo, 23, 41}}));
}

// Outside any window procedure: the system's zone.
TEST_F(WindowZone, OutsideAnyProcedureTheSystemsZone) {
    const HWND tokyo = make(HWND_DESKTOP);
    pmx::setWindowTimeZone(tokyo, "Asia/Tokyo");
    // 5:30 ahead of UTC gives 20:11, which is neither the fixture's 14:41 nor Tokyo's 23:41, so a
    // reading from the wrong zone would show.
    tz_.set("Asia/Kolkata");
    read(NULLHANDLE);
    EXPECT_EQ(readings, (std::vector<Reading>{{NULLHANDLE, 20, 11}}));
}

TEST_F(WindowZone, SettingIsCheckedAndCanBeCleared) {
    const HWND h = make(HWND_DESKTOP);
    ASSERT_TRUE(pmx::setWindowTimeZone(h, "Asia/Tokyo"));
    EXPECT_FALSE(pmx::setWindowTimeZone(h, "Mars/Olympus"));
    // A name that climbs out of the zone data by its path is refused like an unknown one.
    EXPECT_FALSE(pmx::setWindowTimeZone(h, "../../etc/passwd"));
    EXPECT_EQ(WinGetLastError(hab_), PMERR_INVALID_PARAMETER);
    EXPECT_EQ(pmx::windowTimeZone(h), "Asia/Tokyo"); // a refused name changes nothing
    // No window was made with this handle, so even a good zone name is refused, and the query
    // answers with an empty name.
    EXPECT_FALSE(pmx::setWindowTimeZone(0x7777, "Asia/Tokyo"));
    EXPECT_EQ(pmx::windowTimeZone(0x7777), "");
    // An empty name is accepted and takes the window's zone away; the next reading is the system's
    // 14:41 again.
    ASSERT_TRUE(pmx::setWindowTimeZone(h, ""));
    WinSendMsg(h, UM_READ, 0, 0);
    EXPECT_EQ(readings, (std::vector<Reading>{{h, 14, 41}}));
}

} // namespace
