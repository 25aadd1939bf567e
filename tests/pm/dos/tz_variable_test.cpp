#include "dos/tz_variable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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

} // namespace
