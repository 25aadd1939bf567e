// DosGetDateTime: the local date and time of the clock source.
#include "pm/bsedos.h"
#include "pm/pmx.h"

APIRET DosGetDateTime(PDATETIME pdt) {
    if (!pdt) return ERROR_INVALID_PARAMETER;
    *pdt = pmx::clockSource().localDateTime();
    return NO_ERROR;
}
