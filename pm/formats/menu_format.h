// The binary menu template, as the resource compiler writes it and the window
// core reads it. Little-endian throughout.
//
//   header  {cb, version, codepage, offItems, count}, cb counting the header,
//           the items and every nested submenu
//   items   count of {style, attribute, id}, each followed by its text and
//           NUL when style has MIS_TEXT, then by a whole nested menu (header
//           and items) when style has MIS_SUBMENU
//
// The style and attribute flags are the API's MIS_* and MIA_* (pm/pmwin.h).
#pragma once

#include <cstddef>

namespace pm::menu_format {

inline constexpr std::size_t kHeaderSize = 10;
inline constexpr std::size_t kSize = 0;
inline constexpr std::size_t kVersion = 2;
inline constexpr std::size_t kCodepage = 4;
inline constexpr std::size_t kOffItems = 6;
inline constexpr std::size_t kCount = 8;
static_assert(kCount + 2 == kHeaderSize);

// An item's fixed part, before its text and its submenu.
inline constexpr std::size_t kItemHeaderSize = 6;
inline constexpr std::size_t kItemStyle = 0;
inline constexpr std::size_t kItemAttribute = 2;
inline constexpr std::size_t kItemId = 4;
static_assert(kItemId + 2 == kItemHeaderSize);

// A template is addressed by 16-bit sizes.
inline constexpr std::size_t kLargest = 0xFFFF;

} // namespace pm::menu_format
