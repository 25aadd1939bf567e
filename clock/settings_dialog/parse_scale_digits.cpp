/*
 * Reads a decimal number in one forward pass bounded by `length`; a stray character ends the
 * number instead of failing.
 */
#include "parse_scale_digits.h"

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

LONG ParseScaleDigits(const char* text, std::size_t length) {
    std::size_t i = 0;
    while (i < length && text[i] != '\0' && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    ULONG value = 0; // unsigned: a negation wraps as the conversion does
    // Larger numbers wrap at 32 bits, so 4294967297 gives 1; eight digits, at most 99999999,
    // cannot.
    while (i < length && isDigit(text[i]))
        value = value * 10u + ULONG(text[i++] - '0');
    if (negative) value = 0u - value;
    return static_cast<LONG>(value);
}
