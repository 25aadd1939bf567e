// The per-window block that the host allocates and a clock window owns, and
// the host contract (what a host must do to run the plug-in):
// 1. Load the module and call REGISTERPLUGINPROC(module, anchor block, array of
//    PluginClassInfo records with room for one, address of a 16-bit count), once,
//    before creating any clock window. It returns 1, a count of 1 and the first
//    record filled: "BarhostDigitalClockClass", 478, 478, 10.
// 2. Create each clock window of that class as a child of one of its own
//    windows, passing as creation data the address of a ClockData block of at
//    least 478 bytes from DosAllocMem (the object's base address). displayType 0
//    asks for the defaults; otherwise the block carries settings kept earlier.
// 3. Send UM_REDRAW or UM_REDRAW2 whenever the shown time is to advance, at
//    least once a second for a display with seconds: the plug-in has no timer.
// 4. Take WM_COMMAND HOSTCMD_SETTINGS (256) and HOSTCMD_EXIT (258), posted to the
//    clock window's parent with mp2 0.
// 5. Read the settings to keep before destroying the window; the window frees
//    its block with DosFreeMem at WM_DESTROY and the host never touches it again.
// The plug-in sets blockSize2 (478), extraByte (10) and the word at byte 410 (1)
// and never reads them back.
#pragma once

#include "pm/os2def.h"

#include <cstddef>

inline constexpr LONG CLOCKTYPE_CLOCK = 1;
inline constexpr LONG CLOCKTYPE_UPTIME = 2;
inline constexpr LONG CLOCKTYPE_TIMER = 3;

inline constexpr LONG HALIGN_LEFT = 1;
inline constexpr LONG HALIGN_CENTER = 2;
inline constexpr LONG HALIGN_RIGHT = 3;
inline constexpr LONG VALIGN_BOTTOM = 1;
inline constexpr LONG VALIGN_CENTER = 2;
inline constexpr LONG VALIGN_TOP = 3;

inline constexpr ULONG SHOW_DAY = 0x01;
inline constexpr ULONG SHOW_MONTH = 0x02;
inline constexpr ULONG SHOW_YEAR = 0x04;
inline constexpr ULONG SHOW_HOUR = 0x08;
inline constexpr ULONG SHOW_MINUTE = 0x10;
inline constexpr ULONG SHOW_SECOND = 0x20;

inline constexpr ULONG CLOCKDATA_SIZE = 478;
inline constexpr std::size_t HOST_AREA_SIZE = 442;
inline constexpr std::size_t HOST_WORD_OFFSET = 410; // set to 1 at every creation

#pragma pack(push, 1)
struct ClockSettings {
    LONG displayType;
    LONG backColor;
    LONG foreColor;
    LONG scalePercent;
    LONG hAlign;
    LONG vAlign;
    ULONG appearance;
};

struct ClockData {
    BYTE hostArea[HOST_AREA_SIZE];
    ClockSettings settings;
    HWND hwndMenu;
    HWND hwndClock;
};
#pragma pack(pop)

static_assert(sizeof(ClockSettings) == 28);
static_assert(sizeof(ClockData) == CLOCKDATA_SIZE);
static_assert(offsetof(ClockData, settings) == 442);
static_assert(offsetof(ClockData, settings) + offsetof(ClockSettings, displayType) == 442);
static_assert(offsetof(ClockData, settings) + offsetof(ClockSettings, backColor) == 446);
static_assert(offsetof(ClockData, settings) + offsetof(ClockSettings, foreColor) == 450);
static_assert(offsetof(ClockData, settings) + offsetof(ClockSettings, scalePercent) == 454);
static_assert(offsetof(ClockData, settings) + offsetof(ClockSettings, hAlign) == 458);
static_assert(offsetof(ClockData, settings) + offsetof(ClockSettings, vAlign) == 462);
static_assert(offsetof(ClockData, settings) + offsetof(ClockSettings, appearance) == 466);
static_assert(offsetof(ClockData, hwndMenu) == 470);
static_assert(offsetof(ClockData, hwndClock) == 474);
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the block is little-endian");
