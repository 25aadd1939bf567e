#include "tz_variable.h"

#include <cstring>
#include <unistd.h>

namespace pm {

namespace {

bool isTz(const char* entry) {
    return entry[0] == 'T' && entry[1] == 'Z' && entry[2] == '=';
}

} // namespace

// setenv and putenv put a new string in TZ's slot or append an entry; unsetenv
// moves every entry after the one removed a slot down, and a new array moves
// the pointer. So the same array, as long, ending at the same entry, with the
// same string in TZ's slot, holds the same TZ: the entries' strings are not
// looked at. The length is counted, not trusted: an array freed and made
// again at the same place may be shorter. Only a string handed to putenv and
// written over afterwards would pass unseen; nothing here does that.
bool TzVariable::unchanged(char** env) const {
    if (env != array_) return false;
    std::size_t n = 0;
    if (env)
        while (env[n])
            ++n;
    if (n != count_) return false;
    if (n > 0 && env[n - 1] != last_) return false;
    return tzAt_ < 0 || env[tzAt_] == tzEntry_;
}

void TzVariable::lookUp(char** env) {
    array_ = env;
    count_ = 0;
    tzAt_ = -1;
    tzEntry_ = nullptr;
    value_ = nullptr;
    for (; env && env[count_]; ++count_) {
        if (tzAt_ < 0 && isTz(env[count_])) {
            tzAt_ = static_cast<std::ptrdiff_t>(count_);
            tzEntry_ = env[count_];
            value_ = env[count_] + 3;
        }
    }
    last_ = count_ ? env[count_ - 1] : nullptr;
    known_ = true;
}

const char* TzVariable::value() {
    char** env = environ;
    if (!known_ || !unchanged(env)) lookUp(env);
    return value_;
}

} // namespace pm
