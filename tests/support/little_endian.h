// Little-endian field reads for the byte-level tests (kept apart from the
// parsers under test).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline unsigned le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | (b.at(at + 1) << 8);
}
inline std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return le16(b, at) | (static_cast<std::uint32_t>(le16(b, at + 2)) << 16);
}
inline int les16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int16_t>(le16(b, at));
}
inline std::string cstrAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::string s;
    while (b.at(at) != 0)
        s.push_back(static_cast<char>(b.at(at++)));
    return s;
}
