// DosQuerySysInfo: of the system values only the millisecond count is kept
// here; asking for any other index is refused rather than answered with
// made-up numbers.
#include "dos/dos_result.h"
#include "pm/bsedos.h"
#include "pm/pmx_clock.h"

#include <cstring>

APIRET DosQuerySysInfo(ULONG iStart, ULONG iLast, PVOID pBuf, ULONG cbBuf) {
    if (iStart != QSV_MS_COUNT || iLast != QSV_MS_COUNT || !pBuf)
        return pm::dosResult(ERROR_INVALID_PARAMETER);
    if (cbBuf < sizeof(ULONG)) return pm::dosResult(ERROR_BUFFER_OVERFLOW);
    const ULONG ms = pmx::clockSource().millisecondCount();
    std::memcpy(pBuf, &ms, sizeof ms);
    return NO_ERROR;
}
