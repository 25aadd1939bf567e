// The TZ variable of the program's environment, looked up again only when the
// environment's entries changed: getenv compares the text of every entry, and
// the zone is asked for every second.
#pragma once

#include <vector>

namespace pm {

class TzVariable {
  public:
    // TZ's value, or nullptr when it is not set.
    const char* value();

  private:
    std::vector<char*> entries_; // the environment's entries when last looked up
    const char* value_ = nullptr;
    bool known_ = false;
};

} // namespace pm
