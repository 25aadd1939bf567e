// The resource file a module carries as its ELF section .pmres: written by
// the resource compiler, searched by DosGetResource. Little-endian throughout.
//
//   header     "PMRS", count (doubleword)
//   directory  count of {type, id, offset, size}, doublewords, offset from
//              the start of the file
//   data       each resource starting on a kAlignment boundary
#pragma once

#include <cstddef>

namespace pm::resource_format {

inline constexpr char kSection[] = ".pmres";

inline constexpr char kMagic[4] = {'P', 'M', 'R', 'S'};
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kCount = 4;
static_assert(sizeof kMagic == kCount && kCount + 4 == kHeaderSize);

inline constexpr std::size_t kEntrySize = 16;
inline constexpr std::size_t kEntryType = 0;
inline constexpr std::size_t kEntryId = 4;
inline constexpr std::size_t kEntryOffset = 8;
inline constexpr std::size_t kEntrySizeField = 12;
static_assert(kEntrySizeField + 4 == kEntrySize);

inline constexpr std::size_t kAlignment = 4;

} // namespace pm::resource_format
