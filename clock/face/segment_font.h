// The seven-segment font: which segments make each glyph, and each segment's
// spine, inset directions and thickness directions in font units (a glyph
// cell is 4 units wide and 8 tall, origin at its lower-left corner).
#pragma once

#include "pm/os2def.h"

inline constexpr LONG GLYPH_COLON = 10;
inline constexpr LONG GLYPH_DASH = 11;
inline constexpr LONG GLYPH_COUNT = 12;

inline constexpr LONG SEG_TOP = 0;
inline constexpr LONG SEG_UPPER_RIGHT = 1;
inline constexpr LONG SEG_LOWER_RIGHT = 2;
inline constexpr LONG SEG_BOTTOM = 3;
inline constexpr LONG SEG_LOWER_LEFT = 4;
inline constexpr LONG SEG_UPPER_LEFT = 5;
inline constexpr LONG SEG_MIDDLE = 6;
inline constexpr LONG SEG_LOWER_DOT = 7;
inline constexpr LONG SEG_UPPER_DOT = 8;
inline constexpr LONG SEGMENT_ROWS = 16;

// Bit n set: row n of SegmentTable belongs to the glyph.
inline constexpr LONG GlyphTable[GLYPH_COUNT] = {
    0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x180, 0x40,
};

// Column positions within a SegmentTable row.
enum SegmentColumn : int {
    SEGCOL_START_X = 0,
    SEGCOL_START_Y,
    SEGCOL_END_X,
    SEGCOL_END_Y,
    SEGCOL_START_INSET_X,
    SEGCOL_START_INSET_Y,
    SEGCOL_END_INSET_X,
    SEGCOL_END_INSET_Y,
    SEGCOL_SIDE1,
    SEGCOL_SIDE1_START_X,
    SEGCOL_SIDE1_START_Y,
    SEGCOL_SIDE1_END_X,
    SEGCOL_SIDE1_END_Y,
    SEGCOL_SIDE2,
    SEGCOL_SIDE2_START_X,
    SEGCOL_SIDE2_START_Y,
    SEGCOL_SIDE2_END_X,
    SEGCOL_SIDE2_END_Y,
    SEGCOL_COUNT
};

// clang-format off
inline constexpr LONG SegmentTable[SEGMENT_ROWS][SEGCOL_COUNT] = {
    {0, 8, 4, 8,  1,  0, -1,  0,  1,  1, -1, -1, -1,  0,  0,  0,  0,  0}, // top
    {4, 4, 4, 8,  0,  1,  0, -1,  1, -1,  1, -1, -1,  0,  0,  0,  0,  0}, // upper right
    {4, 0, 4, 4,  0,  1,  0, -1,  1, -1,  1, -1, -1,  0,  0,  0,  0,  0}, // lower right
    {0, 0, 4, 0,  1,  0, -1,  0,  1,  1,  1, -1,  1,  0,  0,  0,  0,  0}, // bottom
    {0, 0, 0, 4,  0,  1,  0, -1,  1,  1,  1,  1, -1,  0,  0,  0,  0,  0}, // lower left
    {0, 4, 0, 8,  0,  1,  0, -1,  1,  1,  1,  1, -1,  0,  0,  0,  0,  0}, // upper left
    {0, 4, 4, 4,  1,  0, -1,  0,  1,  1,  1, -1,  1,  1,  1, -1, -1, -1}, // middle
    {2, 2, 2, 3,  0,  0,  0,  0,  1,  1,  1,  1, -1,  1, -1,  1, -1, -1}, // lower dot
    {2, 5, 2, 6,  0,  0,  0,  0,  1,  1,  1,  1, -1,  1, -1,  1, -1, -1}, // upper dot
    {}, {}, {}, {}, {}, {}, {},
};
// clang-format on
