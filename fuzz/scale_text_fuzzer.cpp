// The scale field's reading against the C library's own "%lu" on the same
// first eight characters: both must give the same 32-bit number.
#include "parse_scale_digits.h"

#include "pm_setup.h"

#include <cstdio>
#include <cstring>

namespace {

LONG readLikeScanf(const char* text, std::size_t size) {
    char buffer[9] = {};
    std::memcpy(buffer, text, size < 8 ? size : 8);
    unsigned long value = 0;
    if (std::sscanf(buffer, "%lu", &value) != 1) return 0;
    return static_cast<LONG>(static_cast<ULONG>(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* text = reinterpret_cast<const char*>(data);
    const std::size_t length = size < 8 ? size : 8;
    fuzz::check(ParseScaleDigits(text, length) == readLikeScanf(text, size),
                "the field reads differently from %lu");
    return 0;
}
