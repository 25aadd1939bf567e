// Resource and control ids of the bar's own settings dialog, which travels in
// the barhost program's resources (module handle NULLHANDLE).
#pragma once

#include "pm/os2def.h"

inline constexpr ULONG ID_HOST_DIALOG = 2000;

inline constexpr USHORT DID_HOST_CLOSE = 2001;
inline constexpr USHORT DID_HOST_CLOCKS_GROUP = 2010;
inline constexpr USHORT DID_HOST_COUNT_LABEL = 2011;
inline constexpr USHORT DID_HOST_COUNT = 2012;
inline constexpr USHORT DID_HOST_WHICH_LABEL = 2013;
inline constexpr USHORT DID_HOST_WHICH = 2014;
inline constexpr USHORT DID_HOST_WIDTH_LABEL = 2015;
inline constexpr USHORT DID_HOST_WIDTH = 2016;
inline constexpr USHORT DID_HOST_HEIGHT_LABEL = 2017;
inline constexpr USHORT DID_HOST_HEIGHT = 2018;
// The position radio buttons: the group's id plus the DockEdge value.
inline constexpr USHORT DID_HOST_EDGE_GROUP = 2020;
inline constexpr USHORT DID_HOST_EDGE_FLOATING = 2021;
inline constexpr USHORT DID_HOST_EDGE_TOP = 2022;
inline constexpr USHORT DID_HOST_EDGE_BOTTOM = 2023;
inline constexpr USHORT DID_HOST_EDGE_LEFT = 2024;
inline constexpr USHORT DID_HOST_EDGE_RIGHT = 2025;
inline constexpr USHORT DID_HOST_ON_TOP = 2030;
inline constexpr USHORT DID_HOST_SESSION = 2031;
inline constexpr USHORT DID_HOST_ZONE_LABEL = 2040;
inline constexpr USHORT DID_HOST_ZONE = 2041;
inline constexpr USHORT DID_HOST_ZONE_STATE = 2042;
// The bar's monitor and its place along the edge.
inline constexpr USHORT DID_HOST_MONITOR_GROUP = 2050;
inline constexpr USHORT DID_HOST_MONITOR_LABEL = 2051;
inline constexpr USHORT DID_HOST_MONITOR = 2052;
inline constexpr USHORT DID_HOST_ALIGN_LABEL = 2053;
inline constexpr USHORT DID_HOST_ALIGN = 2054;
inline constexpr USHORT DID_HOST_SPAN = 2055;
inline constexpr USHORT DID_HOST_PLACE_NOTE = 2056;
// A clock's name, shown with it in the bar.
inline constexpr USHORT DID_HOST_LABEL_LABEL = 2060;
inline constexpr USHORT DID_HOST_LABEL = 2061;
// Under the size: which fields show at it, and the size that shows them all.
inline constexpr USHORT DID_HOST_FIELDS_SHOWN = 2062;
inline constexpr USHORT DID_HOST_FIELDS_ALL = 2063;
