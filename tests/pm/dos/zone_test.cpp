// Local time in named zones and in the system's zone, which is looked at again
// at every reading.
#include "dos/system_zone.h"
#include "driver/fd_watch.h"
#include "pm/bsedos.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_zone.h"
#include "support/case_names.h"
#include "support/scoped_tz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string text(const DATETIME& d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%02d tz %d wd %d", d.year,
                  d.month, d.day, d.hours, d.minutes, d.seconds, d.hundredths, d.timezone,
                  d.weekday);
    return buf;
}

// 2024-05-07 14:41:37.509 UTC, a Tuesday.
constexpr pmx::Instant kTuesday{1715092897, 509999999};

struct ZoneCase {
    const char* zone;
    pmx::Instant at;
    const char* want;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.zone << " at " << c.at.seconds;
}

class NamedZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(NamedZone, GivesItsLocalTime) {
    EXPECT_EQ(text(pmx::dateTimeIn(GetParam().zone, GetParam().at)), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NamedZone,
    ::testing::Values(
        ZoneCase{"UTC", kTuesday, "2024-05-07 14:41:37.50 tz 0 wd 2"},
        ZoneCase{"Asia/Tokyo", kTuesday, "2024-05-07 23:41:37.50 tz -540 wd 2"},
        ZoneCase{"Asia/Kolkata", kTuesday, "2024-05-07 20:11:37.50 tz -330 wd 2"},
        ZoneCase{"Asia/Kathmandu", kTuesday, "2024-05-07 20:26:37.50 tz -345 wd 2"},
        ZoneCase{"America/New_York", kTuesday, "2024-05-07 10:41:37.50 tz 240 wd 2"},
        ZoneCase{"America/St_Johns", kTuesday, "2024-05-07 12:11:37.50 tz 150 wd 2"},
        // Past midnight east of the date line, still the day before far west.
        ZoneCase{"Pacific/Chatham", kTuesday, "2024-05-08 03:26:37.50 tz -765 wd 3"},
        ZoneCase{"Pacific/Kiritimati", kTuesday, "2024-05-08 04:41:37.50 tz -840 wd 3"},
        ZoneCase{"Pacific/Pago_Pago", kTuesday, "2024-05-07 03:41:37.50 tz 660 wd 2"},
        // Years past the zone file's own table, from its rule.
        ZoneCase{"America/New_York", {2508753600, 0}, "2049-07-01 08:00:00.00 tz 240 wd 4"},
        ZoneCase{"UTC", {0, 0}, "1970-01-01 00:00:00.00 tz 0 wd 4"},
        ZoneCase{"UTC", {-1, 999999999}, "1969-12-31 23:59:59.99 tz 0 wd 3"},
        ZoneCase{"UTC", {253402300799, 0}, "9999-12-31 23:59:59.00 tz 0 wd 5"}),
    testnames::caseName);

// The offset is kept up to the zone's next transition: readings on both sides
// of one, in either order, each get their own.
TEST(ZoneTransitions, EachSideOfAChangeInAnyOrder) {
    const pmx::Instant beforeSpring{1710053999, 0}, afterSpring{1710054000, 0};
    const pmx::Instant beforeFall{1730613599, 0}, afterFall{1730613600, 0};
    const char* ny = "America/New_York";
    const std::pair<pmx::Instant, const char*> readings[] = {
        {beforeSpring, "2024-03-10 01:59:59.00 tz 300 wd 0"},
        {afterSpring, "2024-03-10 03:00:00.00 tz 240 wd 0"},
        {beforeSpring, "2024-03-10 01:59:59.00 tz 300 wd 0"},
        {beforeFall, "2024-11-03 01:59:59.00 tz 240 wd 0"},
        {afterFall, "2024-11-03 01:00:00.00 tz 300 wd 0"},
        {afterSpring, "2024-03-10 03:00:00.00 tz 240 wd 0"},
        {afterFall, "2024-11-03 01:00:00.00 tz 300 wd 0"},
        {beforeFall, "2024-11-03 01:59:59.00 tz 240 wd 0"},
    };
    for (const auto& [at, want] : readings)
        EXPECT_EQ(text(pmx::dateTimeIn(ny, at)), want) << at.seconds;
    EXPECT_EQ(pmx::utcOffsetIn(ny, afterFall), -5 * 3600);
    EXPECT_EQ(pmx::utcOffsetIn(ny, beforeFall), -4 * 3600);
}

struct NameCase {
    const char* name;
    bool known;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

class ZoneName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ZoneName, IsAZoneOfTheZoneDataOrNot) {
    EXPECT_EQ(pmx::isTimeZoneName(GetParam().name), GetParam().known);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoneName,
    ::testing::Values(NameCase{"Asia/Tokyo", true}, NameCase{"UTC", true},
                      NameCase{"America/Argentina/Salta", true}, NameCase{"Etc/GMT+5", true},
                      NameCase{"America/Port-au-Prince", true}, NameCase{"", false},
                      NameCase{"Mars/Olympus", false}, NameCase{"asia/tokyo", false},
                      NameCase{"Asia//Tokyo", false}, NameCase{"Asia/Tokyo/", false},
                      NameCase{"/usr/share/zoneinfo/UTC", false},
                      NameCase{"../zoneinfo/UTC", false}, NameCase{"./UTC", false},
                      NameCase{"Europe/Berlin ", false}, NameCase{"Asia/Tokyo\n", false},
                      NameCase{"UTC+05:00", false}, NameCase{"EST5EDT,M3.2.0,M11.1.0", false},
                      // POSIX rules that look like names: no file of the zone data
                      NameCase{"Tokyo", false}, NameCase{"Paris", false}, NameCase{"Foo", false},
                      NameCase{"EST5", false}, NameCase{"Asia", false},
                      // links of the zone data are its names too
                      NameCase{"Asia/Calcutta", true}, NameCase{"US/Eastern", true}),
    testnames::spelledField(&NameCase::name));

// The system's zone follows TZ from one reading to the next.
TEST(SystemZone, FollowsTzAtEveryReading) {
    pmtest::ScopedTz tz;
    const std::pair<const char*, const char*> cases[] = {
        {"Asia/Tokyo", "2024-05-07 23:41:37.50 tz -540 wd 2"},
        {"America/New_York", "2024-05-07 10:41:37.50 tz 240 wd 2"},
        {":Europe/Berlin", "2024-05-07 16:41:37.50 tz -120 wd 2"},
        {"XXX-10", "2024-05-08 00:41:37.50 tz -600 wd 3"}, // a rule, not a name
        {"EST5", "2024-05-07 09:41:37.50 tz 300 wd 2"},
        {"CET-1", "2024-05-07 15:41:37.50 tz -60 wd 2"},
        {"UTC0", "2024-05-07 14:41:37.50 tz 0 wd 2"},
        {"Nowhere/Land", "2024-05-07 14:41:37.50 tz 0 wd 2"}, // unreadable: UTC
        {":/usr/share/zoneinfo/Asia/Kolkata", "2024-05-07 20:11:37.50 tz -330 wd 2"},
    };
    for (const auto& [value, want] : cases) {
        tz.set(value);
        EXPECT_EQ(text(pmx::dateTimeIn("", kTuesday)), want) << "TZ=" << value;
    }
    tz.set("Asia/Tokyo");
    EXPECT_EQ(pmx::systemTimeZoneName(), "Asia/Tokyo");
    tz.set(":/usr/share/zoneinfo/Asia/Kolkata");
    EXPECT_EQ(pmx::systemTimeZoneName(), "Asia/Kolkata");
    tz.set("Nowhere/Land");
    EXPECT_EQ(pmx::systemTimeZoneName(), "UTC");
}

// A name that is no zone reads as the system's zone.
TEST(SystemZone, StandsInForAnUnknownName) {
    pmtest::ScopedTz tz;
    tz.set("Asia/Tokyo");
    EXPECT_EQ(text(pmx::dateTimeIn("Mars/Olympus", kTuesday)),
              "2024-05-07 23:41:37.50 tz -540 wd 2");
}

// The file of the system's zone, a link into the zone data as the desktop's
// settings make it, pointed elsewhere while the program runs.
class ZoneFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pm-zone-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        link_ = dir_ / "localtime";
    }
    void TearDown() override { fs::remove_all(dir_); }
    void pointAt(const std::string& zone) {
        // As `ln -sf` does: the old link goes, a new one comes.
        fs::remove(link_);
        fs::create_symlink("/usr/share/zoneinfo/" + zone, link_);
    }
    fs::path dir_, link_;
    pmtest::ScopedTz tz_;
};

TEST_F(ZoneFile, ChangeShowsAtTheNextReading) {
    tz_.unset();
    pm::SystemZoneWatch watch(link_.string());
    pointAt("Asia/Tokyo");
    EXPECT_EQ(watch.current().name(), "Asia/Tokyo");
    EXPECT_EQ(watch.current().offsetAt(kTuesday.seconds), 9 * 3600);
    pointAt("America/New_York");
    EXPECT_EQ(watch.current().name(), "America/New_York");
    EXPECT_EQ(watch.current().offsetAt(kTuesday.seconds), -4 * 3600);
    fs::remove(link_); // no file at all: UTC, as the C library has it
    EXPECT_EQ(watch.current().name(), "UTC");
    pointAt("Asia/Kathmandu");
    EXPECT_EQ(watch.current().offsetAt(kTuesday.seconds), 5 * 3600 + 45 * 60);
}

// Once the message loop waits, it watches the file for the program: a reading
// then looks at nothing but TZ, and a change shows at the first reading after
// the loop's next wait (the loop wakes for it at once).
TEST_F(ZoneFile, UnderAMessageLoopTheLoopTellsOfTheChange) {
    tz_.unset();
    pm::SystemZoneWatch watch(link_.string());
    const auto loopWaits = [] {
        pm::beginFdWait();
        pm::pollFdWatches(0);
    };
    pointAt("Asia/Tokyo");
    EXPECT_EQ(watch.current().name(), "Asia/Tokyo");
    loopWaits();
    pointAt("America/New_York");
    EXPECT_EQ(watch.current().name(), "Asia/Tokyo") << "the reading itself looks at no file";
    loopWaits();
    EXPECT_EQ(watch.current().name(), "America/New_York");
    loopWaits();
    EXPECT_EQ(watch.current().name(), "America/New_York");
}

TEST_F(ZoneFile, SameZoneIsNotLookedUpAgain) {
    tz_.unset();
    pm::SystemZoneWatch watch(link_.string());
    pointAt("Asia/Tokyo");
    const pm::Zone* first = &watch.current();
    EXPECT_EQ(&watch.current(), first);
    EXPECT_EQ(&watch.current(), first);
}

// TZ naming a file (":" and a path) is watched as /etc/localtime is: this is
// how a test, or a user, moves the zone of a running program.
TEST_F(ZoneFile, NamedByTzChangesDosGetDateTime) {
    pointAt("Asia/Tokyo");
    tz_.set(":" + link_.string());
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(kTuesday, 0));
    DATETIME dt{};
    ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
    EXPECT_EQ(text(dt), "2024-05-07 23:41:37.50 tz -540 wd 2");
    pointAt("America/New_York");
    ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
    EXPECT_EQ(text(dt), "2024-05-07 10:41:37.50 tz 240 wd 2");
    pmx::setClockSource(nullptr);
}

} // namespace
