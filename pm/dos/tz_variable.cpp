#include "tz_variable.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace pm {

// setenv, unsetenv and putenv each change an entry of the array or the array
// itself, so the same entries mean the same TZ. Only a string handed to
// putenv and written over afterwards would pass unseen; nothing here does that.
const char* TzVariable::value() {
    std::size_t n = 0;
    if (environ)
        while (environ[n])
            ++n;
    if (known_ && n == entries_.size() &&
        (n == 0 || std::memcmp(environ, entries_.data(), n * sizeof(char*)) == 0))
        return value_;
    entries_.assign(environ, environ + n);
    value_ = std::getenv("TZ");
    known_ = true;
    return value_;
}

} // namespace pm
