// What a clock shows, in words, for a screen reader and a tooltip.
#include "clock_speech.h"

#include "clock_contract/clock_block.h"
#include "support/case_names.h"
#include "support/date_time.h"

#include <gtest/gtest.h>

using namespace barhost;

namespace {

// 7 May 2024 was a Tuesday, weekday 2 when Sunday is 0. The timezone field counts minutes west of
// UTC, so -540 means nine hours east, the UTC+09:00 expected of the tooltip below.
DATETIME tuesday() {
    DATETIME d = pmtest::dateTime(2024, 5, 7, 9, 41, 37, 50);
    d.weekday = 2;
    d.timezone = -540;
    return d;
}

struct WordsCase {
    ULONG appearance;
    const char* want;
};

void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << "appearance " << c.appearance;
}

class ClockSpeechTable : public testing::TestWithParam<WordsCase> {};

TEST_P(ClockSpeechTable, SayWhatIsShown) {
    EXPECT_EQ(spokenClock(tuesday(), GetParam().appearance).toStdString(), GetParam().want);
}

// Bits 0x3F turn on all six fields. A day, hour, minute or second that stands without its usual
// neighbours gets a label, as in "day 7" or "minute 41, second 37", while a year alone needs none.
INSTANTIATE_TEST_SUITE_P(
    Table, ClockSpeechTable,
    testing::Values(WordsCase{0x3F, "Tuesday 7 May 2024, 09:41:37"},
                    WordsCase{SHOW_HOUR | SHOW_MINUTE, "09:41"},
                    WordsCase{SHOW_DAY | SHOW_MONTH, "7 May"},
                    WordsCase{SHOW_MONTH | SHOW_YEAR, "May 2024"},
                    WordsCase{SHOW_DAY | SHOW_MONTH | SHOW_HOUR | SHOW_MINUTE, "7 May, 09:41"},
                    WordsCase{SHOW_DAY, "day 7"}, WordsCase{SHOW_YEAR, "2024"},
                    WordsCase{SHOW_HOUR, "hour 09"},
                    WordsCase{SHOW_MINUTE | SHOW_SECOND, "minute 41, second 37"}, WordsCase{0, ""}),
    testnames::byField(&WordsCase::want));

struct UptimeCase {
    ULONG ms;
    ULONG appearance;
    const char* want;
};

void PrintTo(const UptimeCase& c, std::ostream* os) {
    *os << c.ms << " ms appearance " << c.appearance;
}

class UptimeWordsTable : public testing::TestWithParam<UptimeCase> {};

TEST_P(UptimeWordsTable, SayWhatIsShown) {
    EXPECT_EQ(spokenUptime(GetParam().ms, GetParam().appearance).toStdString(), GetParam().want);
}

// Worked example: 273906000 ms is 273906 s, which is 3 days (259200 s) and 14706 s more, or 4
// hours, 5 minutes and 6 seconds. Leading zero units are dropped but zeros after the first spoken
// unit stay, and if all are zero the smallest shown unit is still said. With only hours and
// minutes shown, the 3 days are left out, not folded into the hours. The largest ULONG, 4294967295
// ms, leaves 18 days, 17 hours, 2 minutes and 47 seconds after the 31-day month.
INSTANTIATE_TEST_SUITE_P(
    Table, UptimeWordsTable,
    testing::Values(
        UptimeCase{273906000, 0x3F, "3 days, 4 hours, 5 minutes, 6 seconds"},
        UptimeCase{90061000, 0x3F, "1 day, 1 hour, 1 minute, 1 second"},
        UptimeCase{3600000, 0x3F, "1 hour, 0 minutes, 0 seconds"}, UptimeCase{0, 0x3F, "0 seconds"},
        UptimeCase{0, SHOW_DAY | SHOW_HOUR, "0 hours"}, UptimeCase{999, 0x3F, "0 seconds"},
        // 31 days make the display's first month.
        UptimeCase{2678400000u, 0x3F, "1 month, 0 days, 0 hours, 0 minutes, 0 seconds"},
        UptimeCase{4294967295u, 0x3F, "1 month, 18 days, 17 hours, 2 minutes, 47 seconds"},
        UptimeCase{273906000, SHOW_HOUR | SHOW_MINUTE, "4 hours, 5 minutes"},
        UptimeCase{273906000, 0, ""}),
    testnames::caseName);

TEST(ClockSpeech, OffsetsAndTheToolTip) {
    EXPECT_EQ(spokenOffset(9 * 3600).toStdString(), "UTC+09:00");
    // The argument is seconds east of UTC, so -12600 is three and a half hours west; the sign
    // applies to the whole offset, not to the hours alone.
    EXPECT_EQ(spokenOffset(-(3 * 3600 + 1800)).toStdString(), "UTC-03:30");
    EXPECT_EQ(spokenOffset(5 * 3600 + 45 * 60).toStdString(), "UTC+05:45");
    EXPECT_EQ(spokenOffset(0).toStdString(), "UTC+00:00");
    EXPECT_EQ(clockToolTip("Asia/Tokyo", false, tuesday()).toStdString(),
              "Asia/Tokyo (UTC+09:00)\nTuesday 7 May 2024");
    DATETIME ny = tuesday();
    // 240 minutes west reads as UTC-04:00: the field's sign is the opposite of the one
    // spokenOffset() takes.
    ny.timezone = 240;
    EXPECT_EQ(clockToolTip("America/New_York", true, ny).toStdString(),
              "America/New_York, the system's zone (UTC-04:00)\nTuesday 7 May 2024");
}

} // namespace
