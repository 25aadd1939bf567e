// The TZ variable of the program's environment, looked up again only when the
// environment changed where it could change TZ: getenv compares the text of
// every entry, and the zone is asked for every second.
#pragma once

#include <cstddef>

namespace pm {

class TzVariable {
  public:
    // TZ's value, or nullptr when it is not set.
    const char* value();

  private:
    bool unchanged(char** env) const;
    void lookUp(char** env);

    char** array_ = nullptr;     // the environment's array when last looked up
    std::size_t count_ = 0;      // its entries then
    const char* last_ = nullptr; // its last entry then
    std::ptrdiff_t tzAt_ = -1;   // where TZ's entry was, -1 when it was not set
    const char* tzEntry_ = nullptr;
    const char* value_ = nullptr;
    bool known_ = false;
};

} // namespace pm
