// The clock source behind DosGetDateTime and DosQuerySysInfo.
#include "dos/clock_real.h"
#include "pm/bsedos.h"
#include "pm/pmx_clock.h"
#include "support/case_names.h"
#include "support/scoped_tz.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

// The fields agree with each other: 7 May 2024 was a Tuesday, which is weekday 2 when Sunday is 0.
// The timezone counts minutes west of UTC, so -120 belongs to a zone two hours east.
DATETIME sampleDate() {
    DATETIME dt{};
    dt.hours = 9;
    dt.minutes = 41;
    dt.seconds = 37;
    dt.hundredths = 50;
    dt.day = 7;
    dt.month = 5;
    dt.year = 2024;
    dt.timezone = -120;
    dt.weekday = 2;
    return dt;
}

// Puts every field into one string, so a single comparison covers the whole record and a failure
// shows all of it. Numbers are not padded: 5 hundredths would print as ".5".
std::string text(const DATETIME& d) {
    return std::to_string(d.year) + '-' + std::to_string(d.month) + '-' + std::to_string(d.day) +
           ' ' + std::to_string(d.hours) + ':' + std::to_string(d.minutes) + ':' +
           std::to_string(d.seconds) + '.' + std::to_string(d.hundredths) + " tz " +
           std::to_string(d.timezone) + " wd " + std::to_string(d.weekday);
}

class ClockTest : public ::testing::Test {
  protected:
    // The clock source is shared by the whole process, so a fixed clock left installed would reach
    // the tests that follow.
    void TearDown() override { pmx::setClockSource(nullptr); }
};

TEST_F(ClockTest, FixedClockFeedsDosGetDateTime) {
    auto fixed = std::make_shared<pmx::FixedClock>(sampleDate(), 1234);
    pmx::setClockSource(fixed);
    DATETIME dt{};
    ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
    EXPECT_EQ(text(dt), "2024-5-7 9:41:37.50 tz -120 wd 2");

    DATETIME later = sampleDate();
    later.seconds = 38;
    // The test keeps its own pointer to the installed clock. Changing the clock through it must
    // show in the next call, so the source has to be read on each call and not copied when it is
    // installed.
    fixed->set(later);
    ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
    EXPECT_EQ(dt.seconds, 38);
}

TEST_F(ClockTest, FixedClockFeedsTheMillisecondCount) {
    // This is the largest 32-bit count. It must come through unchanged, and the 0 set afterwards
    // is what follows it when the count wraps.
    auto fixed = std::make_shared<pmx::FixedClock>(sampleDate(), 4294967295u);
    pmx::setClockSource(fixed);
    ULONG ms = 0;
    ASSERT_EQ(DosQuerySysInfo(QSV_MS_COUNT, QSV_MS_COUNT, &ms, sizeof ms), NO_ERROR);
    EXPECT_EQ(ms, 4294967295u);
    fixed->setMs(0);
    ASSERT_EQ(DosQuerySysInfo(QSV_MS_COUNT, QSV_MS_COUNT, &ms, sizeof ms), NO_ERROR);
    EXPECT_EQ(ms, 0u);
}

TEST_F(ClockTest, SysInfoWritesExactlyFourBytesAtAnyAlignment) {
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(sampleDate(), 0x11223344u));
    unsigned char buf[8];
    std::memset(buf, 0xEE, sizeof buf);
    // Writing at buf + 1 makes the target misaligned for a ULONG. The value 0x11223344 lands low
    // byte first as 44 33 22 11 in bytes 1 to 4, and the 0xEE bytes around it show that nothing
    // else was touched.
    ASSERT_EQ(DosQuerySysInfo(QSV_MS_COUNT, QSV_MS_COUNT, buf + 1, 4), NO_ERROR);
    const unsigned char want[8] = {0xEE, 0x44, 0x33, 0x22, 0x11, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(std::memcmp(buf, want, sizeof buf), 0);
}

struct SysInfoCase {
    ULONG first, last, size;
    bool nullBuffer;
    APIRET expected;
};

void PrintTo(const SysInfoCase& c, std::ostream* os) {
    *os << "first " << c.first << " last " << c.last << " size " << c.size
        << (c.nullBuffer ? " no buffer" : "");
}

class SysInfoRefusal : public ::testing::TestWithParam<SysInfoCase> {};

TEST_P(SysInfoRefusal, LeavesTheBufferAlone) {
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(sampleDate(), 77));
    // The size handed to the call is only what the case claims. The real buffer has room for two
    // values, so a wrong write lands inside it and shows up as a changed marker.
    const SysInfoCase c = GetParam();
    ULONG buf[2] = {0xCAFEBABE, 0xCAFEBABE};
    EXPECT_EQ(DosQuerySysInfo(c.first, c.last, c.nullBuffer ? nullptr : buf, c.size), c.expected);
    EXPECT_EQ(buf[0], 0xCAFEBABEu);
    EXPECT_EQ(buf[1], 0xCAFEBABEu);
}

// Sizes 3 and 0 are too small for one 4-byte value and have their own error code. The other cases
// are bad parameters: a range that covers more than the one supported value, such as 13 to 14 or
// 14 to 15, is refused whole instead of being filled in part, even with room for both values.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysInfoRefusal,
    ::testing::Values(SysInfoCase{QSV_MS_COUNT, QSV_MS_COUNT, 3, false, ERROR_BUFFER_OVERFLOW},
                      SysInfoCase{QSV_MS_COUNT, QSV_MS_COUNT, 0, false, ERROR_BUFFER_OVERFLOW},
                      SysInfoCase{1, 1, 4, false, ERROR_INVALID_PARAMETER},
                      SysInfoCase{0, 0, 4, false, ERROR_INVALID_PARAMETER},
                      SysInfoCase{13, 14, 8, false, ERROR_INVALID_PARAMETER},
                      SysInfoCase{14, 15, 8, false, ERROR_INVALID_PARAMETER},
                      SysInfoCase{15, 14, 4, false, ERROR_INVALID_PARAMETER},
                      SysInfoCase{QSV_MS_COUNT, QSV_MS_COUNT, 4, true, ERROR_INVALID_PARAMETER}),
    testnames::caseName);

TEST_F(ClockTest, NullDateTimeIsRefused) {
    EXPECT_EQ(DosGetDateTime(nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(ClockTest, NullSourceMeansTheRealClock) {
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(sampleDate(), 5));
    pmx::setClockSource(nullptr);
    // Addresses are compared because the very same clock object must be back in use, not just one
    // that gives similar readings.
    EXPECT_EQ(&pmx::clockSource(), pmx::realClock().get());
}

// CLOCK_REALTIME, as the real clock reads it; time() reads a coarser clock
// that can trail it by a few milliseconds.
std::time_t realSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

TEST_F(ClockTest, RealClockAgreesWithTheCLibrary) {
    // Read the C library on both sides so that a change of minute in between
    // is seen and the comparison retried.
    tzset(); // the C library reads TZ at its first use, or when told to
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::time_t before = realSeconds();
        DATETIME dt{};
        ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
        std::time_t after = realSeconds();
        std::tm a{}, b{};
        localtime_r(&before, &a);
        localtime_r(&after, &b);
        // The two readings lie close together, so an equal minute means that the hour and date
        // agree as well. At 10:59:59 before and 11:00:00 after, 59 differs from 0 and the attempt
        // is repeated. Seconds are left out of the comparison, since they may change within an
        // accepted attempt.
        if (a.tm_min != b.tm_min) continue;
        EXPECT_EQ(dt.year, a.tm_year + 1900);
        EXPECT_EQ(dt.month, a.tm_mon + 1);
        EXPECT_EQ(dt.day, a.tm_mday);
        EXPECT_EQ(dt.hours, a.tm_hour);
        EXPECT_EQ(dt.minutes, a.tm_min);
        EXPECT_EQ(dt.weekday, a.tm_wday);
        // The C library gives seconds east of UTC and DATETIME minutes west, hence the sign and
        // the division: 7200 becomes -120.
        EXPECT_EQ(dt.timezone, -a.tm_gmtoff / 60);
        EXPECT_LT(dt.hundredths, 100);
        return;
    }
    FAIL() << "the minute kept changing";
}

TEST_F(ClockTest, RealMillisecondCountReadsBootTime) {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    // The sum is formed in 64 bits and only then reduced to 32, as the count itself wraps. At
    // 4294968 seconds it is 4294968000, which leaves 704.
    const unsigned long long expected =
        (static_cast<unsigned long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000) % 4294967296ull;
    ULONG ms = 0;
    ASSERT_EQ(DosQuerySysInfo(QSV_MS_COUNT, QSV_MS_COUNT, &ms, 4), NO_ERROR);
    // Taken right after: at most a little later, modulo the wrap.
    EXPECT_LT(static_cast<ULONG>(ms - static_cast<ULONG>(expected)), 1000u);
}

struct MsCase {
    long long seconds;
    long nanoseconds;
    ULONG expected;
};

void PrintTo(const MsCase& c, std::ostream* os) {
    *os << c.seconds << " s " << c.nanoseconds << " ns";
}

class MillisecondCount : public ::testing::TestWithParam<MsCase> {};

TEST_P(MillisecondCount, WrapsAt32Bits) {
    const MsCase c = GetParam();
    timespec t{};
    t.tv_sec = static_cast<time_t>(c.seconds);
    t.tv_nsec = c.nanoseconds;
    // Nanoseconds are cut off, not rounded: 999999 ns still count as 0 ms. At 4294967 s and
    // 295999999 ns the count is 4294967295, and one nanosecond more takes it to 4294967296, which
    // wraps to 0.
    EXPECT_EQ(pm::millisecondCountAt(t), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MillisecondCount,
    ::testing::Values(MsCase{0, 0, 0u}, MsCase{0, 999999, 0u}, MsCase{1, 500000000, 1500u},
                      MsCase{4294967, 295999999, 4294967295u}, // the last count before the wrap
                      MsCase{4294967, 296000000, 0u},          // 49 days 17:02:47.296
                      MsCase{4294968, 0, 704u}, MsCase{8589934, 592000000, 0u},
                      MsCase{100000000, 1000000, 1215752193u}),
    testnames::caseName);

// A fixed reading is handed out as it is for the system's zone, and stands for
// the moment it names there in any other zone.
TEST_F(ClockTest, FixedReadingInAnotherZone) {
    pmtest::ScopedTz tz;
    tz.set("UTC");
    pmx::FixedClock clock(sampleDate(), 0);
    EXPECT_EQ(text(clock.localDateTime("")), "2024-5-7 9:41:37.50 tz -120 wd 2");
    EXPECT_EQ(text(clock.localDateTime("Asia/Tokyo")), "2024-5-7 18:41:37.50 tz -540 wd 2");
    // The clock time is read in the process's zone, here UTC, and the record's own timezone of
    // -120 plays no part in finding the moment. Midnight UTC on that day is 1715040000, and
    // 9:41:37 adds 34897 seconds. Tokyo, nine hours ahead, therefore shows 18:41:37.
    EXPECT_EQ(clock.now().seconds, 1715074897);
    // A reading that names no moment stands for the epoch elsewhere.
    DATETIME odd = sampleDate();
    // There is no month 13, so no moment can be worked out. The system's zone still gets the odd
    // reading back untouched, while Tokyo gets the epoch, which is 9:00 on Thursday, 1 January
    // 1970 there.
    odd.month = 13;
    clock.set(odd);
    EXPECT_EQ(text(clock.localDateTime("")), "2024-13-7 9:41:37.50 tz -120 wd 2");
    EXPECT_EQ(text(clock.localDateTime("Asia/Tokyo")), "1970-1-1 9:0:0.0 tz -540 wd 4");
}

TEST_F(ClockTest, FixedInstantInEveryZone) {
    pmtest::ScopedTz tz;
    tz.set("America/New_York");
    // This clock is given a moment instead of a reading, so even the system's zone gets a
    // converted time. The moment is 14:41:37 UTC: New York is four hours behind at 10:41:37, and
    // Kathmandu five hours and 45 minutes ahead at 20:26:37. The 120000000 ns become 12
    // hundredths.
    auto fixed = std::make_shared<pmx::FixedClock>(pmx::Instant{1715092897, 120000000}, 7);
    pmx::setClockSource(fixed);
    DATETIME dt{};
    ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
    EXPECT_EQ(text(dt), "2024-5-7 10:41:37.12 tz 240 wd 2");
    EXPECT_EQ(text(fixed->localDateTime("Asia/Kathmandu")), "2024-5-7 20:26:37.12 tz -345 wd 2");
    fixed->set(pmx::Instant{1715092898, 0});
    ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
    EXPECT_EQ(text(dt), "2024-5-7 10:41:38.0 tz 240 wd 2");
}

} // namespace

// A program run at a moment of its choosing: the base clock's seconds moved,
// its fractions and its millisecond count kept, so it ticks when the base does.
TEST_F(ClockTest, StartedClockRunsOnFromItsStart) {
    auto base = std::make_shared<pmx::FixedClock>(pmx::Instant{1000, 500000000}, 77);
    // The offset is fixed here in whole seconds: 1715042497 - 1000 = 1715041497. When the base
    // later reads 1003.2 s, the started clock reads 1715042500.2 s.
    auto started = pmx::clockStartingAt(1715042497, base);
    EXPECT_EQ(started->now().seconds, 1715042497);
    EXPECT_EQ(started->now().nanoseconds, 500000000);
    base->set(pmx::Instant{1003, 200000000});
    EXPECT_EQ(started->now().seconds, 1715042500);
    EXPECT_EQ(started->now().nanoseconds, 200000000);
    EXPECT_EQ(started->millisecondCount(), 77u);
    const DATETIME d = started->localDateTime("Asia/Tokyo");
    EXPECT_EQ(text(d), "2024-5-7 9:41:40.20 tz -540 wd 2");
}

// PM_CLOCK_START picks the clock a program starts with; a value that is no
// number leaves the real one.
TEST_F(ClockTest, StartFromTheEnvironment) {
    ::setenv("PM_CLOCK_START", "12x", 1);
    // The variable is looked at when the source is reset to null, so each change of it must be
    // followed by such a reset. "12x" begins with digits but is refused as a whole instead of
    // being read as 12.
    pmx::setClockSource(nullptr);
    EXPECT_EQ(&pmx::clockSource(), pmx::realClock().get());
    ::setenv("PM_CLOCK_START", "1715042497", 1);
    pmx::setClockSource(nullptr);
    EXPECT_NE(&pmx::clockSource(), pmx::realClock().get());
    EXPECT_GE(pmx::clockSource().now().seconds, 1715042497);
    // The started clock keeps running, so its exact reading can't be known. Ten minutes leave room
    // for a slow machine and still tell it from the real time.
    EXPECT_LT(pmx::clockSource().now().seconds, 1715042497 + 600);
    ::unsetenv("PM_CLOCK_START");
    // The variable has to be gone before this reset, or the started clock would be picked again.
    // The reset in TearDown depends on that too.
    pmx::setClockSource(nullptr);
    EXPECT_EQ(&pmx::clockSource(), pmx::realClock().get());
}
