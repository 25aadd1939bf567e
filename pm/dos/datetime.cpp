// DosGetDateTime: the local date and time of the clock source, in the zone of
// the window whose procedure asks (the system's outside any).
#include "dos/dos_result.h"
#include "pm/bsedos.h"
#include "pm/pmx_clock.h"
#include "win/window_zone.h"

APIRET DosGetDateTime(PDATETIME pdt) {
    if (!pdt) return pm::dosResult(ERROR_INVALID_PARAMETER);
    *pdt = pmx::clockSource().localDateTime(pm::runningWindowZone());
    return NO_ERROR;
}
