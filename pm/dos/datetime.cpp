// DosGetDateTime: the local date and time of the clock source.
#include "dos/dos_result.h"
#include "pm/bsedos.h"
#include "pm/pmx.h"

APIRET DosGetDateTime(PDATETIME pdt) {
    if (!pdt) return pm::dosResult(ERROR_INVALID_PARAMETER);
    *pdt = pmx::clockSource().localDateTime();
    return NO_ERROR;
}
