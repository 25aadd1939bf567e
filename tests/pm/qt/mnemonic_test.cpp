/*
 * Runs one table of PM labels through both the conversion to Qt's text and the lookup of the
 * mnemonic letter, so the two must agree on which tilde counts.
 */
#include "driver/qt/mnemonic.h"

#include <gtest/gtest.h>

namespace {
struct MnemonicCase {
    const char* pm;
    const char* qt;
    char letter;
};
// A letter of 0 means no mnemonic: a doubled tilde is a literal one, and a tilde at the end marks
// nothing. Letters come back in lower case.
const MnemonicCase kCases[] = {
    {"~Restore", "&Restore", 'r'},
    {"Save ~As", "Save &As", 'a'},
    {"R&D", "R&&D", 0},
    {"a~~b", "a~b", 0},
    {"end~", "end~", 0},
    {"", "", 0},
    {"~One ~Two", "&One Two", 'o'},
    {"~&x", "&&x", '&'},
};
} // namespace

TEST(Mnemonic, TildeBecomesAmpersandAndLiteralAmpersandIsDoubled) {
    for (const auto& c : kCases) {
        EXPECT_EQ(pm::qtMnemonicText(c.pm).toStdString(), c.qt) << c.pm;
        EXPECT_EQ(pm::mnemonicOf(c.pm), c.letter) << c.pm;
    }
}
