// Checked little-endian reads from resource bytes. Every read says whether
// the field lies wholly inside the bytes; nothing is read past the end.
#pragma once

#include "pm/os2def.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace pm {

class ResourceBytes {
  public:
    explicit ResourceBytes(std::span<const BYTE> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    std::span<const BYTE> all() const { return bytes_; }

    bool fits(std::size_t at, std::size_t n) const {
        return at <= bytes_.size() && n <= bytes_.size() - at;
    }
    bool u16(std::size_t at, USHORT* v) const {
        if (!fits(at, 2)) return false;
        *v = static_cast<USHORT>(bytes_[at] | (bytes_[at + 1] << 8));
        return true;
    }
    bool i16(std::size_t at, SHORT* v) const {
        USHORT u = 0;
        if (!u16(at, &u)) return false;
        *v = static_cast<SHORT>(u);
        return true;
    }
    bool u32(std::size_t at, ULONG* v) const {
        if (!fits(at, 4)) return false;
        *v = static_cast<ULONG>(bytes_[at]) | (static_cast<ULONG>(bytes_[at + 1]) << 8) |
             (static_cast<ULONG>(bytes_[at + 2]) << 16) |
             (static_cast<ULONG>(bytes_[at + 3]) << 24);
        return true;
    }
    bool u64(std::size_t at, std::uint64_t* v) const {
        ULONG lo = 0, hi = 0;
        if (!u32(at, &lo) || !u32(at + 4, &hi)) return false;
        *v = (static_cast<std::uint64_t>(hi) << 32) | lo;
        return true;
    }
    // n characters at `at` followed by a NUL, all inside the bytes.
    bool text(std::size_t at, std::size_t n, std::string* out) const {
        if (!fits(at, n) || !fits(at + n, 1) || bytes_[at + n] != 0) return false;
        out->assign(reinterpret_cast<const char*>(bytes_.data() + at), n);
        return true;
    }
    // A NUL-terminated text starting at `at`; *next is the byte after the NUL.
    bool cstring(std::size_t at, std::string* out, std::size_t* next) const {
        if (at >= bytes_.size()) return false;
        const void* nul = std::memchr(bytes_.data() + at, 0, bytes_.size() - at);
        if (!nul) return false;
        const std::size_t n = static_cast<const BYTE*>(nul) - (bytes_.data() + at);
        out->assign(reinterpret_cast<const char*>(bytes_.data() + at), n);
        *next = at + n + 1;
        return true;
    }

  private:
    std::span<const BYTE> bytes_;
};

} // namespace pm
