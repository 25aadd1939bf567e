// The values read through the platform's clock source.
#include "pm/pmx_clock.h"
#include "shown_values.h"
#include "support/case_names.h"
#include "support/date_time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Answers each reading with the next entry of its list (the last repeats) and
// counts the readings.
class SteppingClock : public pmx::ClockSource {
  public:
    // The list must hold at least one reading, because the last one is repeated by way of size() -
    // 1.
    SteppingClock(std::vector<DATETIME> readings, ULONG ms)
        : readings_(std::move(readings)), ms_(ms) {}
    pmx::Instant now() override { return pmx::Instant{}; }
    DATETIME localDateTime(const std::string&) override {
        // The counter doubles as the index, and it goes on counting after the list has run out, so
        // extra reads still show up in dateReads.
        const std::size_t i = dateReads < readings_.size() ? dateReads : readings_.size() - 1;
        ++dateReads;
        return readings_[i];
    }
    ULONG millisecondCount() override {
        ++msReads;
        return ms_;
    }
    std::size_t dateReads = 0;
    std::size_t msReads = 0;

  private:
    std::vector<DATETIME> readings_;
    ULONG ms_;
};

using pmtest::dateTime;

// The fields are plain ints, so the narrow ones of ShownValues are compared and printed as
// numbers, not as characters.
struct Six {
    LONG year;
    int month, day, hour, minute, second;
    bool operator==(const Six&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Six& s) {
    return os << s.year << "-" << s.month << "-" << s.day << " " << s.hour << ":" << s.minute << ":"
              << s.second;
}

Six SixOf(const ShownValues& v) {
    return {v.year, v.month, v.day, v.hour, v.minute, v.second};
}

class ClockSourceTest : public ::testing::Test {
  protected:
    // Takes the test's clock out again, so that no later test reads its canned times.
    void TearDown() override { pmx::setClockSource(nullptr); }
    // The pointer returned is the same object that was installed, which lets a test look at the
    // counters after the call.
    std::shared_ptr<SteppingClock> Install(std::vector<DATETIME> readings, ULONG ms = 0) {
        auto clock = std::make_shared<SteppingClock>(std::move(readings), ms);
        pmx::setClockSource(clock);
        return clock;
    }
};

// The two readings lie on either side of a turn, and expected is always the first of them.
struct TurnCase {
    const char* name;
    DATETIME first, second;
    Six expected;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockTurnTest : public ClockSourceTest, public ::testing::WithParamInterface<TurnCase> {};

// Fields gathered from two readings would mix the sides: the midnight case could come out as 7 May
// 0:00:00, nearly a day wrong. The read count catches a second reading even if its result is not
// used.
TEST_P(ClockTurnTest, AllSixFieldsFromOneReading) {
    auto clock = Install({GetParam().first, GetParam().second});
    ShownValues v{};
    ReadClockValues(&v);
    EXPECT_EQ(clock->dateReads, 1u);
    EXPECT_EQ(SixOf(v), GetParam().expected);
}

// Second 60 goes through as it is, neither clamped nor carried into the new year, and 50
// hundredths do not round 37 up to 38.
INSTANTIATE_TEST_SUITE_P(Table, ClockTurnTest,
                         ::testing::Values(TurnCase{"midnight",
                                                    dateTime(2024, 5, 7, 23, 59, 59),
                                                    dateTime(2024, 5, 8, 0, 0, 0),
                                                    {2024, 5, 7, 23, 59, 59}},
                                           TurnCase{"new_year",
                                                    dateTime(2024, 12, 31, 23, 59, 59, 99),
                                                    dateTime(2025, 1, 1, 0, 0, 0),
                                                    {2024, 12, 31, 23, 59, 59}},
                                           TurnCase{"leap_second_as_given",
                                                    dateTime(2016, 12, 31, 23, 59, 60),
                                                    dateTime(2017, 1, 1, 0, 0, 0),
                                                    {2016, 12, 31, 23, 59, 60}},
                                           TurnCase{"hundredths_dropped",
                                                    dateTime(2024, 5, 7, 9, 41, 37, 50),
                                                    dateTime(2024, 5, 7, 9, 41, 38),
                                                    {2024, 5, 7, 9, 41, 37}}),
                         testnames::caseName);

TEST_F(ClockSourceTest, ClockTypeReadsTheDateOnce) {
    auto clock = Install({dateTime(2024, 5, 7, 9, 41, 37, 50)}, 5000);
    ShownValues v{};
    EXPECT_TRUE(GetDisplayValues(1, &v));
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(SixOf(v), (Six{2024, 5, 7, 9, 41, 37}));
    EXPECT_EQ(clock->dateReads, 1u);
    EXPECT_EQ(clock->msReads, 0u);
}

// 183845000 ms are 183845 s: 2 days take 172800, 3 hours 10800 and 4 minutes 240, which leaves 5
// s. The date reading is there only to show that it is not consulted.
TEST_F(ClockSourceTest, UptimeTypeReadsTheCountOnce) {
    auto clock = Install({dateTime(2024, 5, 7, 9, 41, 37)}, 183845000u);
    ShownValues v{};
    EXPECT_TRUE(GetDisplayValues(2, &v));
    EXPECT_EQ(SixOf(v), (Six{0, 0, 2, 3, 4, 5}));
    EXPECT_EQ(clock->dateReads, 0u);
    EXPECT_EQ(clock->msReads, 1u);
}

// The record is filled beforehand with values that neither the date nor the count of 1000 ms would
// give, so any write to it would show. The types tried lie on both sides of the two valid ones, 1
// and 2.
TEST_F(ClockSourceTest, OtherTypesReadNothingAndLeaveTheRecord) {
    auto clock = Install({dateTime(2024, 5, 7, 9, 41, 37)}, 1000);
    for (LONG type : {3, 0, -1, 7}) {
        ShownValues v{1999, 9, 9, 9, 9, 9};
        EXPECT_FALSE(GetDisplayValues(type, &v)) << type;
        EXPECT_EQ(SixOf(v), (Six{1999, 9, 9, 9, 9, 9})) << type;
    }
    EXPECT_EQ(clock->dateReads, 0u);
    EXPECT_EQ(clock->msReads, 0u);
}

} // namespace
