// Base types of the Presentation Manager API as this layer defines them on LP64 Linux.
//
// Integer types keep the platform's widths. Handles are 32-bit values (an index
// with a generation count and a type tag, see pm/win/handles.h). MPARAM and
// MRESULT are pointer-sized so that an address travels in a message parameter.
#pragma once

#include <cstddef>
#include <cstdint>

using CHAR = char;
using UCHAR = std::uint8_t;
using BYTE = std::uint8_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::uint32_t;
using APIRET = ULONG;
using ERRORID = ULONG;

using PVOID = void*;
using PPVOID = void**;
using PCH = char*;
using PSZ = char*;
using PCSZ = const char*;
using PBYTE = BYTE*;
using PULONG = ULONG*;
using PLONG = LONG*;
using PUSHORT = USHORT*;

using LHANDLE = ULONG;
using HWND = LHANDLE;
using HAB = LHANDLE;
using HMQ = LHANDLE;
using HPS = LHANDLE;
using HMODULE = LHANDLE;
using PHWND = HWND*;
using PHMODULE = HMODULE*;

using MPARAM = void*;
using MRESULT = void*;

using PFNWP = MRESULT (*)(HWND, ULONG, MPARAM, MPARAM);
using PFN = void (*)();

// BOOL is a 32-bit integer, not C++ bool, so any nonzero value counts as true; test against FALSE
// rather than for equality with TRUE.
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
// The value that stands for no handle; functions returning a handle report failure with it.
inline constexpr LHANDLE NULLHANDLE = 0;

#define EXPENTRY
#define APIENTRY

struct POINTL {
    LONG x;
    LONG y;
};
using PPOINTL = POINTL*;

// The y axis points up, so yBottom is the smaller y. For fills the right and top edges are
// exclusive: {0, 0, 10, 5} covers 10 by 5 pixels.
struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};
using PRECTL = RECTL*;

struct SIZEL {
    LONG cx;
    LONG cy;
};

// The members take 11 bytes, and the alignment of the 16-bit ones rounds the size up to 12. The
// date runs day, month, year, so a positional initialiser must follow that order.
struct DATETIME {
    UCHAR hours;
    UCHAR minutes;
    UCHAR seconds;
    UCHAR hundredths;
    UCHAR day;
    UCHAR month;
    USHORT year;
    SHORT timezone;
    UCHAR weekday;
};
using PDATETIME = DATETIME*;

// Message parameter packing. Parameters hold integers in their low 32 bits
// (sign-extended for signed values) or an address.
#define MPVOID (static_cast<MPARAM>(nullptr))
// The inner cast accepts a pointer to const and the outer one drops the const, so the receiver
// must not write through it unless the sender's object is writable.
#define MPFROMP(p) (static_cast<MPARAM>(const_cast<void*>(static_cast<const void*>(p))))
// Goes through an unsigned type, so the upper 32 bits of the parameter are zero.
#define MPFROMHWND(h) (reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(static_cast<ULONG>(h))))
// Sign-extended: -1 fills all 64 bits. LONGFROMMP cuts it back to 0xFFFFFFFF, which must be cast
// to LONG to read as -1 again.
#define MPFROMLONG(l) (reinterpret_cast<MPARAM>(static_cast<std::intptr_t>(static_cast<LONG>(l))))
// Zero-extended, unlike MPFROMLONG: -1 travels as 0xFFFF, and LONGFROMMP then reads 65535.
#define MPFROMSHORT(s) (reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(static_cast<USHORT>(s))))
// s1 goes into the low half and s2 into the high half. The USHORT casts keep a negative s1 from
// spilling into the upper half: (-1, 2) gives 0x0002FFFF.
#define MPFROM2SHORT(s1, s2)                                                                        \
    (reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(                                         \
        static_cast<ULONG>(static_cast<USHORT>(s1)) | (static_cast<ULONG>(static_cast<USHORT>(s2)) << 16))))
#define MPFROMCHAR(c) (reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(static_cast<UCHAR>(c))))

#define PVOIDFROMMP(mp) (static_cast<void*>(mp))
#define HWNDFROMMP(mp) (static_cast<HWND>(reinterpret_cast<std::uintptr_t>(mp)))
// Yields an unsigned value despite its name; cast to LONG before testing for a negative.
#define LONGFROMMP(mp) (static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mp)))
#define SHORT1FROMMP(mp) (static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(mp)))
// The shift comes before the cut to 16 bits, so 0x0002FFFF gives 2 here and 0xFFFF through
// SHORT1FROMMP.
#define SHORT2FROMMP(mp) (static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(mp) >> 16))
#define CHAR1FROMMP(mp) (static_cast<UCHAR>(reinterpret_cast<std::uintptr_t>(mp)))
#define CHAR2FROMMP(mp) (static_cast<UCHAR>(reinterpret_cast<std::uintptr_t>(mp) >> 8))
#define CHAR3FROMMP(mp) (static_cast<UCHAR>(reinterpret_cast<std::uintptr_t>(mp) >> 16))
#define CHAR4FROMMP(mp) (static_cast<UCHAR>(reinterpret_cast<std::uintptr_t>(mp) >> 24))

#define MRFROMP(p) (static_cast<MRESULT>(const_cast<void*>(static_cast<const void*>(p))))
// Sign-extended like MPFROMLONG, whereas MRFROMSHORT zero-extends; the reader of an answer has to
// know which one made it.
#define MRFROMLONG(l) (reinterpret_cast<MRESULT>(static_cast<std::intptr_t>(static_cast<LONG>(l))))
#define MRFROMSHORT(s) (reinterpret_cast<MRESULT>(static_cast<std::uintptr_t>(static_cast<USHORT>(s))))
#define MRFROM2SHORT(s1, s2) (static_cast<MRESULT>(MPFROM2SHORT(s1, s2)))
#define PVOIDFROMMR(mr) (static_cast<void*>(mr))
#define LONGFROMMR(mr) (static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mr)))
#define SHORT1FROMMR(mr) (static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(mr)))
#define SHORT2FROMMR(mr) (static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(mr) >> 16))
