// The clock window class that the module offers: its name and window words,
// its procedure (clock_wnd_proc.cpp) and the procedure's handlers, one file
// per message family. The window's data block is clock_data.h.
#pragma once

#include "clock_contract/clock_block.h"
#include "pm/os2def.h"

inline constexpr char CLOCK_CLASS_NAME[] = "BarhostDigitalClockClass";
static_assert(sizeof(CLOCK_CLASS_NAME) == 25);

// Window word 0 holds the block's address, so it is as wide as an address.
inline constexpr ULONG CLOCK_WINDOW_WORDS = sizeof(void*);
inline constexpr LONG QWP_CLOCKDATA = 0;

inline constexpr BYTE CLOCK_CLASS_EXTRA_BYTE = 10;

MRESULT EXPENTRY ClockWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The block in the window's words (nullptr before WM_CREATE and after WM_DESTROY).
ClockData* ClockBlock(HWND hwnd);

// The handlers; every one returns the message's result.
MRESULT ClockCreate(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);  // clock_lifecycle.cpp
MRESULT ClockDestroy(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2); // clock_lifecycle.cpp
MRESULT ClockPaint(HWND hwnd);                                      // clock_paint.cpp
MRESULT ClockRedraw(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);  // clock_paint.cpp
MRESULT ClockShowMenu(HWND hwnd, ClockData* block, ULONG msg, MPARAM mp1,
                      MPARAM mp2);                                         // clock_menu.cpp
MRESULT ClockCommand(HWND hwnd, ClockData* block, MPARAM mp1, MPARAM mp2); // clock_commands.cpp
