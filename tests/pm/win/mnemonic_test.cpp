// The mnemonic letter of a PM text, which the dialog keyboard interface
// matches Alt+letter against.
#include "support/case_names.h"
#include "win/mnemonic.h"

#include <gtest/gtest.h>

namespace {

struct LetterCase {
    const char* text;
    char letter;
};

void PrintTo(const LetterCase& c, std::ostream* os) {
    *os << testnames::quoted(c.text);
}

// A zero letter means the text has no mnemonic. A doubled tilde is a literal one and marks
// nothing, so "~~~b" passes over the first pair and the third tilde marks b. A tilde at the very
// end marks nothing, and the first of two marks wins.
const LetterCase kLetters[] = {
    {"~Restore", 'r'},  {"Save ~As", 'a'}, {"Save ~as", 'a'}, {"R&D", 0},
    {"a~~b", 0},        {"100~~%", 0},     {"end~", 0},       {"", 0},
    {"~One ~Two", 'o'}, {"~&x", '&'},      {"~~~b", 'b'},
};

class MnemonicLetter : public ::testing::TestWithParam<LetterCase> {};

TEST_P(MnemonicLetter, IsTheLowerCaseOfTheFirstMarkedCharacter) {
    EXPECT_EQ(pm::mnemonicOf(GetParam().text), GetParam().letter) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, MnemonicLetter, ::testing::ValuesIn(kLetters),
                         testnames::byField(&LetterCase::text));

} // namespace
