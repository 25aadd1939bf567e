/*
 * Picks the source of the shown values by display type: the system clock or the time since start.
 */
#include "shown_values.h"

#include "clock_contract/clock_block.h"
#include "pm/bsedos.h"

bool GetDisplayValues(LONG displayType, ShownValues* values) {
    if (displayType == CLOCKTYPE_CLOCK) {
        ReadClockValues(values);
        return true;
    }
    if (displayType == CLOCKTYPE_UPTIME) {
        ULONG ms = 0;
        // First and last index are the same, so a single ULONG is returned.
        DosQuerySysInfo(QSV_MS_COUNT, QSV_MS_COUNT, &ms, sizeof ms);
        *values = ComputeUptimeValues(ms);
        return true;
    }
    return false;
}
