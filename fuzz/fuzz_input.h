// Reads typed values off the front of a fuzzer's input; past the end every
// read gives zeros, so a target never has to check how much is left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <class T> T take() {
        T value{};
        const std::size_t n = sizeof(T) < left() ? sizeof(T) : left();
        if (n > 0) std::memcpy(&value, data_ + pos_, n);
        pos_ += n;
        return value;
    }
    std::uint8_t byte() { return take<std::uint8_t>(); }
    // A value in 0..count-1 (0 when count is 0).
    std::size_t pick(std::size_t count) { return count == 0 ? 0 : byte() % count; }
    // Up to `max` bytes, the length taken from the input first.
    std::string text(std::size_t max);
    std::size_t left() const { return size_ - pos_; }
    bool empty() const { return left() == 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace fuzz
