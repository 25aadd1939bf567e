// The window class that the module offers.
#pragma once

#include "pm/os2def.h"

inline constexpr char CLOCK_CLASS_NAME[] = "BarhostDigitalClockClass";
static_assert(sizeof(CLOCK_CLASS_NAME) == 25);

// Window word 0 holds the block's address, so it is as wide as an address.
inline constexpr ULONG CLOCK_WINDOW_WORDS = sizeof(void*);
inline constexpr LONG QWP_CLOCKDATA = 0;

inline constexpr BYTE CLOCK_CLASS_EXTRA_BYTE = 10;
