/*
 * Reads the system clock and converts the result to display values.
 */
#include "pm/bsedos.h"
#include "values/display_values.h"

void ReadClockValues(DisplayValues* values) {
    DATETIME dt{};
    DosGetDateTime(&dt);
    *values = ClockValuesFromDateTime(dt);
}
