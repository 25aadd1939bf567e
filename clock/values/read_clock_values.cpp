/*
 * Takes one reading of the system clock and converts it for display.
 */
#include "pm/bsedos.h"
#include "shown_values.h"

void ReadClockValues(ShownValues* values) {
    DATETIME dt{};
    DosGetDateTime(&dt);
    *values = ClockValuesFromDateTime(dt);
}
