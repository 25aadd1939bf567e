// Appends little-endian fields to a byte vector and patches them later.
#pragma once

#include "pm/os2def.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace pmres {

// Collects a binary record in one growing vector, low byte first. A builder reserves a zeroed
// record with blank(), keeps the offset it returns, appends what follows, and patches the record
// once sizes and offsets are known. Places are offsets and not pointers, because appending may
// move the buffer. Patches go through at(), so one past the end throws std::out_of_range instead
// of growing the buffer.
class ByteWriter {
  public:
    std::size_t size() const { return bytes_.size(); }
    const std::vector<BYTE>& bytes() const { return bytes_; }
    std::vector<BYTE> take() { return std::move(bytes_); }

    // Appends n zero bytes, a record to be filled by the patches; returns
    // where it starts.
    std::size_t blank(std::size_t n) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + n, 0);
        return at;
    }
    void u16(USHORT v) { put(v, 2); }
    void u32(ULONG v) { put(v, 4); }
    void i16(SHORT v) { put(static_cast<USHORT>(v), 2); }
    void raw(const std::vector<BYTE>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void textWithNul(std::string_view s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        bytes_.push_back(0);
    }
    // Adds zeros up to the next multiple: 5 bytes padded to 4 become 8, and 8 stay 8. The
    // alignment must not be 0.
    void padTo(std::size_t alignment) {
        while (bytes_.size() % alignment != 0)
            bytes_.push_back(0);
    }
    template <std::size_t N> void patchChars(std::size_t at, const char (&chars)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            bytes_.at(at + i) = static_cast<BYTE>(chars[i]);
    }
    void patchU16(std::size_t at, USHORT v) { patch(at, v, 2); }
    void patchI16(std::size_t at, SHORT v) { patch(at, static_cast<USHORT>(v), 2); }
    void patchU32(std::size_t at, ULONG v) { patch(at, v, 4); }

  private:
    void put(ULONG v, int n) {
        // 0x1234 with n = 2 is appended as 34 12; bytes of v above the n lowest are dropped.
        for (int i = 0; i < n; ++i)
            bytes_.push_back(static_cast<BYTE>(v >> (8 * i)));
    }
    void patch(std::size_t at, ULONG v, int n) {
        for (int i = 0; i < n; ++i)
            bytes_.at(at + i) = static_cast<BYTE>(v >> (8 * i));
    }
    std::vector<BYTE> bytes_;
};

} // namespace pmres
