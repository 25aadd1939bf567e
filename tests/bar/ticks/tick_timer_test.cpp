// When the tick's timerfd is armed at an absolute deadline that a set of the
// clock cancels, and when by the time left (the clock set over and over).
#include "clock_set_storm.h"
#include "tick_timer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/timerfd.h>
#include <vector>

using namespace barhost;

namespace {

constexpr std::int64_t kS = 1'000'000'000;

struct StormCase {
    const char* name;
    std::vector<std::int64_t> sets; // seconds of CLOCK_MONOTONIC
    std::int64_t askedAt;
    bool on;
};

const StormCase kStormCases[] = {
    {"none", {}, 100, false},
    {"one set", {10}, 10, false},
    {"two close sets", {10, 10}, 10, false},
    {"three sets within a second each", {10, 10, 10}, 10, true},
    {"three sets a tenth apart", {0, 0, 0}, 599, true},
    {"ten minutes after the last set", {0, 0, 0}, 600, false},
    {"three sets a second apart", {10, 11, 12}, 12, false},
    {"a set during a storm holds it on", {0, 0, 0, 500}, 1000, true},
    {"and ten minutes after that one", {0, 0, 0, 500}, 1100, false},
};

TEST(ClockSetStorm, StartsWithThreeQuickSetsAndEndsTenMinutesAfterTheLast) {
    for (const StormCase& c : kStormCases) {
        ClockSetStorm storm;
        std::int64_t step = 0;
        for (std::int64_t s : c.sets)
            storm.noteSet(s * kS + step++ * kS / 10);
        EXPECT_EQ(storm.on(c.askedAt * kS + step * kS / 10), c.on) << c.name;
    }
}

// The kernel's own account of the fd: "settime flags" 03 is absolute and
// cancelled by a set of the clock, 00 relative.
std::string settimeFlags(int fd) {
    std::ifstream info("/proc/self/fdinfo/" + std::to_string(fd));
    std::string line;
    while (std::getline(info, line))
        if (line.rfind("settime flags:", 0) == 0)
            return line.substr(line.find_first_not_of(" \t", line.find(':') + 1));
    return "(none)";
}

std::int64_t nowNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return std::int64_t{t.tv_sec} * kS + t.tv_nsec;
}

TEST(TickTimer, ArmedByTheTimeLeftWhileTheClockIsSetOverAndOver) {
    TickTimer timer;
    ASSERT_TRUE(timer.valid());
    const std::int64_t deadline = nowNs(CLOCK_REALTIME) + 5 * kS;
    ASSERT_TRUE(timer.arm(deadline));
    EXPECT_EQ(settimeFlags(timer.fd()), "03");
    const std::int64_t mono = nowNs(CLOCK_MONOTONIC);
    for (int i = 0; i < ClockSetStorm::kSets; ++i)
        timer.noteClockSet(mono + i);
    ASSERT_TRUE(timer.arm(deadline));
    EXPECT_EQ(settimeFlags(timer.fd()), "00");
    itimerspec left{};
    ASSERT_EQ(timerfd_gettime(timer.fd(), &left), 0);
    const std::int64_t leftNs = std::int64_t{left.it_value.tv_sec} * kS + left.it_value.tv_nsec;
    EXPECT_GT(leftNs, 4 * kS);
    EXPECT_LE(leftNs, 5 * kS);
    ASSERT_TRUE(timer.arm(std::nullopt));
    ASSERT_EQ(timerfd_gettime(timer.fd(), &left), 0);
    EXPECT_EQ(left.it_value.tv_sec + left.it_value.tv_nsec, 0) << "disarmed";
}

bool firesWithin(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) == 1;
}

std::int64_t periodOf(int fd) {
    itimerspec spec{};
    timerfd_gettime(fd, &spec);
    return std::int64_t{spec.it_interval.tv_sec} * kS + spec.it_interval.tv_nsec;
}

// The seconds shown: once two deadlines a second apart were asked for, the
// kernel arms the timer again by itself, and the next deadline costs no call.
TEST(TickTimer, DeadlinesASecondApartArmItOnceWithAPeriod) {
    TickTimer timer;
    ASSERT_TRUE(timer.valid());
    const std::int64_t first = nowNs(CLOCK_REALTIME) - kS; // both in the past: they fire at once
    ASSERT_TRUE(timer.arm(first));
    ASSERT_TRUE(firesWithin(timer.fd(), 1000));
    EXPECT_EQ(timer.take(), TickTimer::Event::Fired);
    EXPECT_EQ(periodOf(timer.fd()), 0);
    ASSERT_TRUE(timer.arm(first + kS));
    EXPECT_EQ(periodOf(timer.fd()), kS);
    EXPECT_EQ(settimeFlags(timer.fd()), "03");
    ASSERT_TRUE(firesWithin(timer.fd(), 1000));
    EXPECT_EQ(timer.take(), TickTimer::Event::Fired);
    const std::uint64_t asked = timer.armings();
    ASSERT_TRUE(timer.arm(first + 2 * kS));
    EXPECT_EQ(timer.armings(), asked) << "the kernel holds that deadline already";
    ASSERT_TRUE(timer.arm(first + 4 * kS));
    EXPECT_EQ(timer.armings(), asked + 1) << "another deadline is asked for";
    EXPECT_EQ(periodOf(timer.fd()), 0) << "two seconds on: no period";
}

TEST(TickTimer, ASetOfTheClockArmsItAgainEvenAtTheSameDeadline) {
    TickTimer timer;
    ASSERT_TRUE(timer.valid());
    const std::int64_t deadline = nowNs(CLOCK_REALTIME) + 5 * kS;
    ASSERT_TRUE(timer.arm(deadline));
    const std::uint64_t asked = timer.armings();
    ASSERT_TRUE(timer.arm(deadline));
    EXPECT_EQ(timer.armings(), asked);
    timer.noteClockSet(nowNs(CLOCK_MONOTONIC));
    ASSERT_TRUE(timer.arm(deadline));
    EXPECT_EQ(timer.armings(), asked + 1);
}

} // namespace
