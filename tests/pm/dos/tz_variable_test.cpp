#include "dos/tz_variable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// The environment is the process's own: every case puts TZ back as it found it.
class TzVariableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::unsetenv("SEGCLOCK_TZ_TEST_OTHER");
    }
    static std::string seen(pm::TzVariable& tz) {
        const char* v = tz.value();
        return v ? v : "(unset)";
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(TzVariableTest, FollowsEveryWayTheEnvironmentChanges) {
    pm::TzVariable tz;
    ::setenv("TZ", "Europe/Paris", 1);
    EXPECT_EQ(seen(tz), "Europe/Paris");
    EXPECT_EQ(seen(tz), "Europe/Paris") << "asked again, nothing changed";
    ::setenv("TZ", "Asia/Tokyo", 1);
    EXPECT_EQ(seen(tz), "Asia/Tokyo") << "set over";
    ::setenv("SEGCLOCK_TZ_TEST_OTHER", "1", 1);
    EXPECT_EQ(seen(tz), "Asia/Tokyo") << "another variable added";
    ::unsetenv("TZ");
    EXPECT_EQ(seen(tz), "(unset)") << "unset";
    static char given[] = "TZ=UTC";
    ::putenv(given);
    EXPECT_EQ(seen(tz), "UTC") << "put";
    ::unsetenv("SEGCLOCK_TZ_TEST_OTHER");
    EXPECT_EQ(seen(tz), "UTC") << "another variable removed";
    ::setenv("TZ", "", 1);
    EXPECT_EQ(seen(tz), "") << "set empty";
}

// Removing one variable and adding TZ leaves as many entries as before.
TEST_F(TzVariableTest, SeesTzComeInPlaceOfAnotherVariable) {
    pm::TzVariable tz;
    ::unsetenv("TZ");
    ::setenv("SEGCLOCK_TZ_TEST_OTHER", "1", 1);
    EXPECT_EQ(seen(tz), "(unset)");
    ::unsetenv("SEGCLOCK_TZ_TEST_OTHER");
    ::setenv("TZ", "America/Denver", 1);
    EXPECT_EQ(seen(tz), "America/Denver");
}

// unsetenv moves the entries after the one removed a slot down: TZ's slot
// then holds another entry, or TZ's new string is somewhere else.
TEST_F(TzVariableTest, SeesTzMovedByAnEntryRemovedBeforeIt) {
    pm::TzVariable tz;
    ::unsetenv("TZ");
    ::setenv("SEGCLOCK_TZ_TEST_OTHER", "1", 1);
    ::setenv("TZ", "Europe/Oslo", 1);
    EXPECT_EQ(seen(tz), "Europe/Oslo");
    ::unsetenv("SEGCLOCK_TZ_TEST_OTHER");
    EXPECT_EQ(seen(tz), "Europe/Oslo") << "moved down a slot";
    ::setenv("SEGCLOCK_TZ_TEST_OTHER", "1", 1);
    ::unsetenv("SEGCLOCK_TZ_TEST_OTHER");
    ::setenv("TZ", "Africa/Lagos", 1);
    EXPECT_EQ(seen(tz), "Africa/Lagos") << "set over in the same slot, as many entries";
}

// A program may hand the C library an array of its own, and one made at the
// place of a longer one that was freed is shorter than the entries counted.
TEST_F(TzVariableTest, FollowsAnArrayPutInPlaceOfTheEnvironment) {
    // The C library's array goes back before setenv or unsetenv runs again.
    struct KeepEnviron {
        char** kept = environ;
        ~KeepEnviron() { environ = kept; }
    } keep;
    pm::TzVariable tz;
    char a[] = "A=1", b[] = "B=2", x[] = "TZ=Asia/Kolkata", w[] = "TZ=Pacific/Fiji";
    char* own[] = {a, b, x, nullptr};
    environ = own;
    EXPECT_EQ(seen(tz), "Asia/Kolkata");
    char* other[] = {w, nullptr};
    environ = other;
    EXPECT_EQ(seen(tz), "Pacific/Fiji") << "another array";
    environ = own;
    own[0] = w;
    own[1] = nullptr;
    EXPECT_EQ(seen(tz), "Pacific/Fiji") << "the same array, shorter";
    own[0] = a;
    EXPECT_EQ(seen(tz), "(unset)") << "the same array, as long, without TZ";
    environ = nullptr;
    EXPECT_EQ(seen(tz), "(unset)") << "no environment at all";
}

} // namespace
