/*
 * Cuts a string off the input, its length clamped to what is left.
 */
#include "fuzz_input.h"

namespace fuzz {

std::string Input::text(std::size_t max) {
    std::size_t n = pick(max + 1);
    if (n > left()) n = left();
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
}

} // namespace fuzz
