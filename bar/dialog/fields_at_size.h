// Which of a clock's fields its face can draw at a size. The plug-in scales
// one row of seven-segment glyphs into the window; a glyph whose unit falls
// below two pixels has segments of no thickness and vanishes, and the seconds,
// drawn at half the unit, go first. Nothing says so on the clock: the bar's
// dialog does, from the same arithmetic.
#pragma once

#include "clock_contract/clock_block.h"

#include <QString>

namespace barhost {

// The SHOW_* bits chosen in the settings that a width x height window draws.
ULONG fieldsShownAt(const ClockSettings& settings, LONG width, LONG height);

// The smallest width and height at which every chosen field shows (each side
// alone: any larger size shows them all too); {0, 0} when no field is chosen
// or no size up to the largest shows them all (a scale of a few percent).
SIZEL sizeShowingAll(const ClockSettings& settings);

// For the dialog: "Too small to show the second", "Shows every field", "Too
// small: shows nothing", "Shows no field".
QString fieldsShownNote(const ClockSettings& settings, LONG width, LONG height);
// "Every field from 345 × 33", or empty when no field is chosen.
QString sizeShowingAllNote(const ClockSettings& settings);

} // namespace barhost
