// What every Dos call returns: its APIRET, which on a failure is also the
// last error that WinGetLastError reads.
#pragma once

#include "pm/bsedos.h"
#include "win/last_error.h"

namespace pm {
inline APIRET dosResult(APIRET rc) {
    if (rc != NO_ERROR) setError(rc);
    return rc;
}
} // namespace pm
