// Numbers typed on the command line: settings words are any 32-bit integer,
// written in decimal (with an optional sign) or as 0x hex.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace barhost {

// -2147483648..4294967295 in decimal, 0x0..0xFFFFFFFF in hex; the 32 bits.
std::optional<std::uint32_t> parseWord32(const QString& text);
// The number a word stands for where only some values mean anything: in
// decimal as written, in hex its 32 bits as a signed word (0xFFFFFFFF is -1,
// as a colour index is written in hex). The texts parseWord32 takes.
std::optional<std::int64_t> parseWordNumber(const QString& text);
// 0..2^64-1 in decimal or 0x hex, no sign.
std::optional<std::uint64_t> parseUnsigned64(const QString& text);

} // namespace barhost
