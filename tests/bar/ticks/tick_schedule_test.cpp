#include "tick_schedule.h"

#include "clock_contract/clock_block.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace barhost;

namespace barhost {
void PrintTo(Granularity g, std::ostream* os) {
    static const char* const names[] = {"None", "Second", "Minute", "Hour", "Day"};
    *os << names[static_cast<int>(g)];
}
} // namespace barhost

namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kS = 1'000'000'000;
// 2024-05-07 09:41:37 UTC: 37 s into the minute, 2497 s into the hour, 34897 s into the day.
constexpr std::int64_t S = 1'715'074'897 * kS;

constexpr ClockFace kClockAll{CLOCKTYPE_CLOCK, 0x3F};

struct NextCase {
    const char* name;
    TimeReading now;
    std::vector<ClockFace> faces;
    std::optional<std::int64_t> want; // CLOCK_REALTIME of the tick
};

void PrintTo(const NextCase& c, std::ostream* os) {
    *os << c.name;
}

class NextTick : public testing::TestWithParam<NextCase> {};

TEST_P(NextTick, IsTheFirstBoundaryPlusSlackAfterNow) {
    const NextCase& c = GetParam();
    EXPECT_EQ(nextTick(c.now, c.faces), c.want) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NextTick,
    testing::Values(
        NextCase{"at the boundary", {S, 0, 0}, {kClockAll}, S + kMs},
        NextCase{"just before it", {S - 1, 0, 0}, {kClockAll}, S + kMs},
        NextCase{"inside the slack", {S + kMs - 1, 0, 0}, {kClockAll}, S + kMs},
        NextCase{"at the tick itself", {S + kMs, 0, 0}, {kClockAll}, S + kS + kMs},
        NextCase{"mid second", {S + 500 * kMs, 0, 0}, {kClockAll}, S + kS + kMs},
        NextCase{
            "colon blinks", {S + 500 * kMs, 0, 0}, {{1, SHOW_HOUR | SHOW_MINUTE}}, S + kS + kMs},
        NextCase{"seconds with minutes",
                 {S + 500 * kMs, 0, 0},
                 {{1, SHOW_MINUTE | SHOW_SECOND}},
                 S + kS + kMs},
        NextCase{"minute only", {S, 0, 0}, {{1, SHOW_MINUTE}}, S + 23 * kS + kMs},
        NextCase{"minute, offset +2 h", {S, 7200, 0}, {{1, SHOW_MINUTE}}, S + 23 * kS + kMs},
        NextCase{"hour only", {S, 0, 0}, {{1, SHOW_HOUR}}, S + 1103 * kS + kMs},
        NextCase{"hour, offset +5:30", {S, 19800, 0}, {{1, SHOW_HOUR}}, S + 2903 * kS + kMs},
        NextCase{"hour, offset -3:30", {S, -12600, 0}, {{1, SHOW_HOUR}}, S + 2903 * kS + kMs},
        NextCase{"date: looks again within the hour",
                 {S, 0, 0},
                 {{1, SHOW_DAY | SHOW_YEAR}},
                 S + 1103 * kS + kMs},
        NextCase{"date: half an hour before midnight",
                 {(1'715'040'000 + 86400 - 1800) * kS, 0, 0},
                 {{1, SHOW_DAY}},
                 (1'715'040'000 + 86400) * kS + kMs},
        NextCase{"nothing shown", {S, 0, 0}, {{1, 0}}, std::nullopt},
        NextCase{"only bits above seconds", {S, 0, 0}, {{1, 0x40}}, std::nullopt},
        NextCase{"timer type", {S, 0, 0}, {{CLOCKTYPE_TIMER, 0x3F}}, std::nullopt},
        NextCase{"unknown type", {S, 0, 0}, {{7, 0x3F}}, std::nullopt},
        NextCase{"no clocks", {S, 0, 0}, {}, std::nullopt},
        NextCase{"uptime seconds", {S, 0, 1234}, {{CLOCKTYPE_UPTIME, 0x3F}}, S + 767 * kMs},
        NextCase{"uptime minute", {S, 0, 59'999}, {{CLOCKTYPE_UPTIME, SHOW_MINUTE}}, S + 2 * kMs},
        NextCase{"uptime seconds at the wrap",
                 {S, 0, 4'294'967'100u},
                 {{CLOCKTYPE_UPTIME, 0x3F}},
                 S + 197 * kMs},
        NextCase{"uptime days at the wrap",
                 {S, 0, 4'294'800'000u},
                 {{CLOCKTYPE_UPTIME, SHOW_DAY}},
                 S + 167'297 * kMs},
        NextCase{"earliest of several",
                 {S + 500 * kMs, 0, 100},
                 {{1, SHOW_MINUTE}, {CLOCKTYPE_UPTIME, SHOW_SECOND}, {3, 0x3F}},
                 S + 500 * kMs + 901 * kMs},
        NextCase{"before 1970", {-S - 300 * kMs, 0, 0}, {kClockAll}, -S + kMs},
        // A clock of its own zone keeps that zone's boundaries.
        NextCase{
            "hour, own zone +5:30", {S, 0, 0, {19800}}, {{1, SHOW_HOUR, 0}}, S + 2903 * kS + kMs},
        NextCase{"hour, system +5:30, own zone +1",
                 {S, 19800, 0, {3600}},
                 {{1, SHOW_HOUR, 0}},
                 S + 1103 * kS + kMs},
        NextCase{"hours in two zones: the earlier",
                 {S, 0, 0, {-3600, 19800}},
                 {{1, SHOW_HOUR, 1}, {1, SHOW_HOUR, 0}},
                 S + 1103 * kS + kMs},
        NextCase{"date, own zone -3:30: its next hour",
                 {(1'715'040'000 + 86400 - 1200) * kS, 0, 0, {-12600}},
                 {{1, SHOW_DAY, 0}},
                 (1'715'040'000 + 86400 - 1200 + 3000) * kS + kMs},
        NextCase{"a zone the reading lacks is the system's",
                 {S, 19800, 0, {}},
                 {{1, SHOW_HOUR, 3}},
                 S + 2903 * kS + kMs}),
    testnames::caseName);

struct GranularityCase {
    ClockFace face;
    Granularity want;
};

TEST(Granularity, Table) {
    const GranularityCase cases[] = {
        {{1, 0x3F}, Granularity::Second},      {{1, SHOW_SECOND}, Granularity::Second},
        {{1, 0x18}, Granularity::Second},      {{1, 0x10}, Granularity::Minute},
        {{1, 0x08 | 0x07}, Granularity::Hour}, {{1, 0x07}, Granularity::Day},
        {{1, 0x00}, Granularity::None},        {{2, 0x08}, Granularity::Hour},
        {{3, 0x3F}, Granularity::None},        {{0, 0x3F}, Granularity::None},
        {{-1, 0x3F}, Granularity::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(granularityOf(c.face), c.want)
            << "type " << c.face.displayType << " appearance " << c.face.appearance;
}

struct WakeStep {
    std::int64_t now;
    bool clockWasSet;
    bool wantRepaint;
    std::int64_t wantDeadline;
};

TEST(TickPacer, FollowsJumpsAndIgnoresEarlyWakes) {
    TickPacer pacer;
    pacer.setFaces({kClockAll}, {S + 500 * kMs, 0, 0});
    EXPECT_EQ(pacer.deadline(), S + kS + kMs);
    const WakeStep steps[] = {
        {S + kS + kMs + 100, false, true, S + 2 * kS + kMs},     // on time
        {S + kS + 900 * kMs, false, false, S + 2 * kS + kMs},    // early: re-armed only
        {S - 10 * kS + 300 * kMs, true, true, S - 9 * kS + kMs}, // set back 11 s
        {S + 100 * kS + 500, true, true, S + 100 * kS + kMs},    // set forward
        {S + 100 * kS + kMs - 1, false, false, S + 100 * kS + kMs},
        {S + 100 * kS + kMs, false, true, S + 101 * kS + kMs},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(pacer.wake({s.now, 0, 0}, s.clockWasSet), s.wantRepaint) << s.now - S;
        EXPECT_EQ(pacer.deadline(), s.wantDeadline) << s.now - S;
    }
}

// A time agent that steps the clock by a few milliseconds many times a second
// must not turn each step into a repaint: only a step out of the second last
// painted (back or forward) repaints.
TEST(TickPacer, ASetClockRepaintsOnlyWhenItLeavesThePaintedSecond) {
    TickPacer pacer;
    pacer.setFaces({kClockAll}, {S + 500 * kMs, 0, 0});
    const WakeStep steps[] = {
        {S + 497 * kMs, true, false, S + kS + kMs},        // back 3 ms
        {S + 503 * kMs, true, false, S + kS + kMs},        // forward 6 ms
        {S + 999 * kMs, true, false, S + kS + kMs},        // forward, still before the tick
        {S + kS + kMs, true, true, S + 2 * kS + kMs},      // forward onto the tick
        {S + kS + 2 * kMs, true, false, S + 2 * kS + kMs}, // within the second just painted
        {S + 999 * kMs, true, true, S + kS + kMs},         // back across the boundary
        {S + 998 * kMs, true, false, S + kS + kMs},        // and a little further back
        {S + kS + 5 * kMs, false, true, S + 2 * kS + kMs}, // the timer's own tick
    };
    for (const auto& s : steps) {
        EXPECT_EQ(pacer.wake({s.now, 0, 0}, s.clockWasSet), s.wantRepaint) << s.now - S;
        EXPECT_EQ(pacer.deadline(), s.wantDeadline) << s.now - S;
    }
}

// A face with an uptime counts its seconds from boot, not from the wall
// clock: a step of the wall clock moves its next tick in real time, and one
// repaint follows (it cannot hurt, and the shown uptime stays right).
TEST(TickPacer, ASetClockWithAnUptimeFaceRepaints) {
    TickPacer pacer;
    pacer.setFaces({{CLOCKTYPE_UPTIME, 0x3F}}, {S, 0, 500});
    EXPECT_EQ(pacer.deadline(), S + 501 * kMs);
    EXPECT_TRUE(pacer.wake({S - 3 * kMs, 0, 500}, true));
    EXPECT_EQ(pacer.deadline(), S + 498 * kMs);
}

// Whatever the latency of each wake-up (below a second), every second is
// painted exactly once, and never before it has begun plus the slack.
TEST(TickPacer, NoSecondSkippedOrShownTwice) {
    const std::int64_t latencies[] = {0, 1, 37 * kMs, 995 * kMs, 3 * kMs, 500 * kMs, 0, 990 * kMs};
    TickPacer pacer;
    pacer.setFaces({kClockAll}, {S + 123 * kMs, 0, 0});
    std::int64_t shown = S / kS;
    for (int i = 0; i < 200; ++i) {
        std::int64_t t = *pacer.deadline() + latencies[i % 8];
        ASSERT_TRUE(pacer.wake({t, 0, 0}, false));
        std::int64_t second = t / kS;
        ASSERT_EQ(second, shown + 1) << "tick " << i;
        ASSERT_GE(t % kS, kMs);
        shown = second;
    }
}

// A setting changed just after a second began, before the loop got to the
// timer's wake-up, keeps that second's repaint; the next one follows the new faces.
TEST(TickPacer, NewFacesKeepATickAlreadyDue) {
    TickPacer pacer;
    pacer.setFaces({kClockAll}, {S + 500 * kMs, 0, 0});
    pacer.setFaces({{1, SHOW_MINUTE}}, {S + kS + 5 * kMs, 0, 0});
    EXPECT_EQ(pacer.deadline(), S + kS + kMs);
    EXPECT_TRUE(pacer.wake({S + kS + 6 * kMs, 0, 0}, false));
    EXPECT_EQ(pacer.deadline(), S + 23 * kS + kMs); // the next minute
}

TEST(TickPacer, NewFacesRecomputeWithoutRepaint) {
    TickPacer pacer;
    pacer.setFaces({{1, SHOW_MINUTE}}, {S, 0, 0});
    EXPECT_EQ(pacer.deadline(), S + 23 * kS + kMs);
    pacer.setFaces({{1, 0}}, {S, 0, 0});
    EXPECT_EQ(pacer.deadline(), std::nullopt);
    EXPECT_TRUE(pacer.wake({S, 0, 0}, true)); // a set clock still repaints once
    EXPECT_FALSE(pacer.wake({S + kS, 0, 0}, false));
}

} // namespace
