// Mnemonic texts as Qt shows them: in a button or menu item ("&x"), and in a
// label (rich text, the letter underlined).
#include "driver/qt/qt_mnemonic.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace {

struct MnemonicCase {
    const char* pm;
    const char* qt;
    const char* rich;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MnemonicCase.
void PrintTo(const MnemonicCase& c, std::ostream* os) {
    *os << testnames::quoted(c.pm);
}

// A doubled tilde gives one literal tilde, a tilde at the end stays, and after the first mark a
// later single tilde is dropped: "~One ~Two" becomes "&One Two". Only the rich text needs entities
// for angle brackets and quotes.
const MnemonicCase kCases[] = {
    {"~Restore", "&Restore", "<u>R</u>estore"},
    {"Save ~As", "Save &As", "Save <u>A</u>s"},
    {"R&D", "R&&D", "R&amp;D"},
    {"A & B", "A && B", "A &amp; B"},
    {"a~~b", "a~b", "a~b"},
    {"100~~%", "100~%", "100~%"},
    {"end~", "end~", "end~"},
    {"<b>", "<b>", "&lt;b&gt;"},
    {"\"q\"", "\"q\"", "&quot;q&quot;"},
    {"", "", ""},
    {"~One ~Two", "&One Two", "<u>O</u>ne Two"},
    {"~&x", "&&x", "<u>&amp;</u>x"},
};

class Mnemonic : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonic, TildeBecomesQtsMarkAndLiteralsStayLiteral) {
    const MnemonicCase& c = GetParam();
    // Converting to std::string makes the comparison go by content; two char pointers would be
    // compared by address.
    EXPECT_EQ(pm::qtMnemonicText(c.pm).toStdString(), c.qt) << c.pm;
    EXPECT_EQ(pm::richMnemonicText(c.pm).toStdString(), c.rich) << c.pm;
}

INSTANTIATE_TEST_SUITE_P(Texts, Mnemonic, ::testing::ValuesIn(kCases),
                         testnames::byField(&MnemonicCase::pm));

} // namespace
