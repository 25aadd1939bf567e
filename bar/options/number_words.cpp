/*
 * Reads integers out of typed text; text that is not wholly a number in range gives nullopt. One
 * digit loop does the work, while its callers strip the sign or prefix, choose the base and check
 * the range. The signed reading goes through the 32-bit one and then decides how to see the bits.
 */
#include "number_words.h"

#include <limits>

namespace barhost {

namespace {

// Digits only, no sign, no spaces; nullopt on overflow of 64 bits.
std::optional<std::uint64_t> parseDigits(const QString& digits, unsigned base) {
    if (digits.isEmpty()) return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : digits) {
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        if (d < 0) return std::nullopt;
        // Tested before multiplying, since unsigned arithmetic wraps silently: after
        // 1844674407370955161 in decimal a 5 still fits and a 6 is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - d) / base) return std::nullopt;
        value = value * base + d;
    }
    return value;
}

bool isHex(const QString& text) {
    return text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
}

} // namespace

std::optional<std::uint64_t> parseUnsigned64(const QString& text) {
    if (isHex(text)) return parseDigits(text.mid(2), 16);
    return parseDigits(text, 10);
}

std::optional<std::uint32_t> parseWord32(const QString& text) {
    if (text.startsWith(u'-')) {
        auto magnitude = parseDigits(text.mid(1), 10);
        if (!magnitude || *magnitude > 0x80000000ull) return std::nullopt;
        // Negation modulo 2^32: "-1" gives 0xFFFFFFFF and "-2147483648" gives 0x80000000.
        return static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(*magnitude));
    }
    auto value = parseUnsigned64(text.startsWith(u'+') && !isHex(text) ? text.mid(1) : text);
    if (!value || *value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::int64_t> parseWordNumber(const QString& text) {
    auto bits = parseWord32(text);
    if (!bits) return std::nullopt;
    // The cast brings the sign back: "-5" was stored as 0xFFFFFFFB and returns as -5.
    if (isHex(text) || text.startsWith(u'-')) return static_cast<std::int32_t>(*bits);
    return static_cast<std::int64_t>(*bits);
}

} // namespace barhost
