// What the bar's layer surface asks of the compositor's keyboard: none, the
// keyboard alone (exclusive, 1) or on demand (2), for a menu and the reach.
#include "driver/wayland/keyboard_use.h"

#include <gtest/gtest.h>

namespace {

using pm::wayland::keyboardInteractivity;
using pm::wayland::KeyboardUse;
using pm::wayland::Reach;

constexpr uint32_t kNone = 0, kExclusive = 1, kOnDemand = 2;

TEST(KeyboardUse, ABarNobodyAskedForTakesNoKeys) {
    EXPECT_EQ(keyboardInteractivity(KeyboardUse{}, 4), kNone);
}

TEST(KeyboardUse, AnOpenMenuTakesEveryKeyAtOnce) {
    EXPECT_EQ(keyboardInteractivity(KeyboardUse{true, Reach::None}, 4), kExclusive);
    EXPECT_EQ(keyboardInteractivity(KeyboardUse{true, Reach::Held}, 4), kExclusive);
}

// Asked for, the keyboard comes at once; once given, a click elsewhere may take it.
TEST(KeyboardUse, TheReachAsksForTheKeyboardAloneThenKeepsItOnDemand) {
    EXPECT_EQ(keyboardInteractivity(KeyboardUse{false, Reach::Asking}, 4), kExclusive);
    EXPECT_EQ(keyboardInteractivity(KeyboardUse{false, Reach::Held}, 4), kOnDemand);
}

TEST(KeyboardUse, BeforeVersionFourTheReachHoldsTheKeyboardAloneUntilItEnds) {
    EXPECT_EQ(keyboardInteractivity(KeyboardUse{false, Reach::Held}, 3), kExclusive);
    EXPECT_EQ(keyboardInteractivity(KeyboardUse{false, Reach::None}, 3), kNone);
}

} // namespace
