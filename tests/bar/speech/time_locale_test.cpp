// Dates in the user's language: which locale the environment names, and the
// words of a tooltip and a screen reader in a few of them.
#include "clock_speech.h"
#include "time_locale.h"

#include "clock_contract/clock_block.h"
#include "support/date_time.h"

#include <gtest/gtest.h>

using namespace barhost;

namespace {

// The same moment for every case, so expected strings differ only by locale. The weekday is set by
// hand to agree with the date, and -540 minutes west gives the UTC+09:00 in the tooltip.
DATETIME tuesday() {
    DATETIME d = pmtest::dateTime(2024, 5, 7, 9, 41, 37, 50);
    d.weekday = 2;
    d.timezone = -540;
    return d;
}

struct EnvCase {
    const char* lcAll;
    const char* lcTime;
    const char* lang;
    const char* want; // QLocale::name()
};

void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << "LC_ALL=" << c.lcAll << " LC_TIME=" << c.lcTime << " LANG=" << c.lang;
}

class TimeLocaleTable : public testing::TestWithParam<EnvCase> {};

TEST_P(TimeLocaleTable, FirstNamedWins) {
    const EnvCase& c = GetParam();
    EXPECT_EQ(timeLocale(c.lcAll, c.lcTime, c.lang).name().toStdString(), c.want);
}

// LC_ALL beats LC_TIME, which beats LANG: "C.UTF-8" in LC_ALL gives C although LC_TIME names
// German. A C or POSIX setting counts as a choice and does not fall through to the next variable.
// The codeset after the dot and the modifier after the @ are cut off, so "de_AT@euro" becomes
// de_AT.
INSTANTIATE_TEST_SUITE_P(Table, TimeLocaleTable,
                         testing::Values(EnvCase{"", "", "", "C"},
                                         EnvCase{"", "", "de_DE.UTF-8", "de_DE"},
                                         EnvCase{"", "fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR"},
                                         EnvCase{"en_US.UTF-8", "fr_FR.UTF-8", "", "en_US"},
                                         EnvCase{"C.UTF-8", "de_DE.UTF-8", "", "C"},
                                         EnvCase{"", "POSIX", "de_DE.UTF-8", "C"},
                                         EnvCase{"", "", "de_AT@euro", "de_AT"},
                                         EnvCase{"", "", "ja_JP.eucJP", "ja_JP"}));

struct WordsCase {
    const char* locale;
    const char* fullDate;
    const char* clock; // every field
    const char* dayMonth;
};

void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.locale;
}

class LocaleWordsTable : public testing::TestWithParam<WordsCase> {};

TEST_P(LocaleWordsTable, DatesInTheLocalesWords) {
    const WordsCase& c = GetParam();
    const QLocale locale(QString::fromLatin1(c.locale));
    EXPECT_EQ(spokenFullDate(tuesday(), locale).toStdString(), c.fullDate);
    EXPECT_EQ(spokenClock(tuesday(), 0x3F, locale).toStdString(), c.clock);
    EXPECT_EQ(spokenClock(tuesday(), SHOW_DAY | SHOW_MONTH, locale).toStdString(), c.dayMonth);
}

// The full date follows the locale's own order and punctuation, while the time stays 09:41:37 in
// each row. Day and month alone keep day-first order with only the month's name translated, so
// en_US gives "7 May" beside "Tuesday, May 7, 2024". The locale's name serves as the case name;
// gtest needs these unique.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleWordsTable,
    testing::Values(
        WordsCase{"C", "Tuesday 7 May 2024", "Tuesday 7 May 2024, 09:41:37", "7 May"},
        WordsCase{"de_DE", "Dienstag, 7. Mai 2024", "Dienstag, 7. Mai 2024, 09:41:37", "7 Mai"},
        WordsCase{"en_US", "Tuesday, May 7, 2024", "Tuesday, May 7, 2024, 09:41:37", "7 May"},
        WordsCase{"en_GB", "Tuesday, 7 May 2024", "Tuesday, 7 May 2024, 09:41:37", "7 May"},
        WordsCase{"fr_FR", "mardi 7 mai 2024", "mardi 7 mai 2024, 09:41:37", "7 mai"}),
    [](const testing::TestParamInfo<WordsCase>& i) { return std::string(i.param.locale); });

// Until the program chooses, dates are the C locale's; the choice reaches the
// tooltip and Qt's default (which the calendar reads).
TEST(TimeLocale, ChosenLocaleReachesTheToolTip) {
    // Holds only while nothing earlier in the process has called useTimeLocale(), because the
    // choice is shared by the whole process.
    EXPECT_EQ(usedTimeLocale().name().toStdString(), "C");
    useTimeLocale(QLocale(QStringLiteral("de_DE")));
    // No locale is passed here, so the German words can only come from the stored choice.
    EXPECT_EQ(clockToolTip("Asia/Tokyo", false, tuesday()).toStdString(),
              "Asia/Tokyo (UTC+09:00)\nDienstag, 7. Mai 2024");
    EXPECT_EQ(QLocale().name().toStdString(), "de_DE");
    // Puts the C locale back, since the choice would otherwise outlast this test and change the
    // words other tests in the process see. The checks above are EXPECT, not ASSERT, so this line
    // runs even when one of them fails.
    useTimeLocale(QLocale::c());
    EXPECT_EQ(clockToolTip("Asia/Tokyo", false, tuesday()).toStdString(),
              "Asia/Tokyo (UTC+09:00)\nTuesday 7 May 2024");
}

} // namespace
