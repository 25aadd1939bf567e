// A heap copy of exactly n bytes, so that AddressSanitizer reports any read
// past the end of what a parser was given.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

class ExactCopy {
  public:
    ExactCopy(const std::vector<std::uint8_t>& from, std::size_t n)
        : bytes_(new std::uint8_t[n == 0 ? 1 : n]), n_(n) {
        std::memcpy(bytes_.get(), from.data(), n);
    }
    std::span<const std::uint8_t> span() const { return {bytes_.get(), n_}; }

  private:
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t n_;
};

inline void put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
