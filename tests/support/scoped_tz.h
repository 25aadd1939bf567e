// TZ set for one test and put back after it: the zone of the system is the
// process's, read from the environment.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace pmtest {

class ScopedTz {
  public:
    ScopedTz() {
        if (const char* tz = std::getenv("TZ")) old_ = tz;
    }
    ~ScopedTz() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
    }
    ScopedTz(const ScopedTz&) = delete;
    ScopedTz& operator=(const ScopedTz&) = delete;

    void set(const std::string& value) { setenv("TZ", value.c_str(), 1); }
    void unset() { unsetenv("TZ"); }

  private:
    std::optional<std::string> old_;
};

} // namespace pmtest
