#include "color_choices.h"

#include "pm/pmgpi.h"

// CLR_BACKGROUND and CLR_NEUTRAL are left out: they are not fixed colours.
constinit const ColorTableRow ColorTable[COLOR_TABLE_SIZE] = {
    {"WHITE", CLR_WHITE},         {"BLACK", CLR_BLACK},
    {"BLUE", CLR_BLUE},           {"RED", CLR_RED},
    {"PINK", CLR_PINK},           {"GREEN", CLR_GREEN},
    {"CYAN", CLR_CYAN},           {"YELLOW", CLR_YELLOW},
    {"DARKGRAY", CLR_DARKGRAY},   {"DARKBLUE", CLR_DARKBLUE},
    {"DARKRED", CLR_DARKRED},     {"DARKPINK", CLR_DARKPINK},
    {"DARKGREEN", CLR_DARKGREEN}, {"DARKCYAN", CLR_DARKCYAN},
    {"BROWN", CLR_BROWN},         {"PALEGRAY", CLR_PALEGRAY},
};
