// The binary dialog template, as the resource compiler writes it and the
// window core reads it. Little-endian throughout; every offset counts from
// the start of the template.
//
//   header  {cbTemplate, type, codepage, offadlgti, fsTemplateStatus,
//           iItemFocus, coffPresParams}
//   items   fixed-size records in pre-order from offadlgti, each saying how
//           many children follow it
//   data    the class names, texts (each with a NUL) and control data the
//           items point at
#pragma once

#include "pm/os2def.h"

#include <cstddef>

namespace pm::dialog_format {

inline constexpr std::size_t kHeaderSize = 14;
inline constexpr std::size_t kSize = 0;
inline constexpr std::size_t kType = 2;
inline constexpr std::size_t kCodepage = 4;
inline constexpr std::size_t kOffItems = 6;
inline constexpr std::size_t kStatus = 8;
inline constexpr std::size_t kFocusItem = 10;
inline constexpr std::size_t kPresParams = 12;
static_assert(kPresParams + 2 == kHeaderSize);

// One item.
struct ItemRecord {
    USHORT status = 0;
    USHORT cChildren = 0;
    USHORT cchClass = 0; // 0: offClass holds the low word of a WC_*_ID
    USHORT offClass = 0;
    USHORT cchText = 0;
    USHORT offText = 0;
    ULONG style = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0; // dialog units, lower-left origin
    USHORT id = 0;
    USHORT offPresParams = 0;
    USHORT offCtlData = 0;
};

inline constexpr std::size_t kItemSize = 30;
inline constexpr std::size_t kItemStatus = 0;
inline constexpr std::size_t kItemChildren = 2;
inline constexpr std::size_t kItemCchClass = 4;
inline constexpr std::size_t kItemOffClass = 6;
inline constexpr std::size_t kItemCchText = 8;
inline constexpr std::size_t kItemOffText = 10;
inline constexpr std::size_t kItemStyle = 12;
inline constexpr std::size_t kItemX = 16;
inline constexpr std::size_t kItemY = 18;
inline constexpr std::size_t kItemCx = 20;
inline constexpr std::size_t kItemCy = 22;
inline constexpr std::size_t kItemId = 24;
inline constexpr std::size_t kItemOffPresParams = 26;
inline constexpr std::size_t kItemOffCtlData = 28;
static_assert(kItemOffCtlData + 2 == kItemSize);

// An offset or focus index that points nowhere.
inline constexpr USHORT kNone = 0xFFFF;
// A predefined class's WC_*_ID is this high word over the item's offClass.
inline constexpr ULONG kClassIdHigh = 0xFFFF0000u;
// Offsets are 16-bit, and kNone is not one of them.
inline constexpr std::size_t kLargest = 0xFFFF;

// A frame's control data is one doubleword of FCF_* flags and no size field;
// every other class's starts with its own size.
inline constexpr std::size_t kFrameCtlDataSize = 4;
// A slider's: {cbSize (doubleword), scale 1 {increments, spacing}, scale 2 {...}}.
inline constexpr std::size_t kSliderCtlDataSize = 12;

} // namespace pm::dialog_format
