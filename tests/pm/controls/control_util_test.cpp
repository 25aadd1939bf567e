// Mnemonic texts as Qt shows them, and the dialog order of sibling windows.
#include "ctl/control_util.h"

#include <gtest/gtest.h>

namespace {

// One PM text with a tilde mnemonic, the forms expected for Qt and for rich text, and the mnemonic
// in lower case, or 0 if there is none.
struct MnemonicCase {
    const char* pm;
    const char* qt;
    const char* rich;
    char letter;
};

// A doubled tilde stands for one literal tilde, and a tilde at the end stays as it is. Qt needs a
// literal & doubled; rich text needs it escaped.
const MnemonicCase kCases[] = {
    {"~Restore", "&Restore", "<u>R</u>estore", 'r'},
    {"Save ~as", "Save &as", "Save <u>a</u>s", 'a'},
    {"A & B", "A && B", "A &amp; B", 0},
    {"100~~%", "100~%", "100~%", 0},
    {"end~", "end~", "end~", 0},
    {"<b>", "<b>", "&lt;b&gt;", 0},
    {"", "", "", 0},
};

class MnemonicTest : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(MnemonicTest, Converts) {
    const MnemonicCase& c = GetParam();
    EXPECT_EQ(pm::qtMnemonicText(c.pm).toStdString(), c.qt);
    EXPECT_EQ(pm::richMnemonicText(c.pm).toStdString(), c.rich);
    EXPECT_EQ(pm::mnemonicOf(c.pm), c.letter);
}

INSTANTIATE_TEST_SUITE_P(Texts, MnemonicTest, ::testing::ValuesIn(kCases));

} // namespace
