// A module's ordinal table, kept as its ELF section .pmexp: written by
// mkexports from the module's definition file, read when the module loads.
// Little-endian throughout.
//
//   header     "PMEX", count (doubleword)
//   directory  count of {ordinal, offset of its name}, doublewords
//   names      each ending in a NUL
#pragma once

#include "pm/os2def.h"

#include <cstddef>

namespace pm::export_format {

inline constexpr char kSection[] = ".pmexp";

inline constexpr char kMagic[4] = {'P', 'M', 'E', 'X'};
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kCount = 4;
static_assert(sizeof kMagic == kCount && kCount + 4 == kHeaderSize);

inline constexpr std::size_t kEntrySize = 8;
inline constexpr std::size_t kEntryOrdinal = 0;
inline constexpr std::size_t kEntryName = 4;
static_assert(kEntryName + 4 == kEntrySize);

inline constexpr ULONG kFirstOrdinal = 1;
inline constexpr ULONG kLastOrdinal = 0xFFFF;
inline constexpr std::size_t kLongestName = 255;

} // namespace pm::export_format
