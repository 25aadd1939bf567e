/*
 * Holds one error code for the whole process, not one per thread; 0 stands for none.
 */
#include "win/last_error.h"

namespace pm {
namespace {

ERRORID& lastError() {
    static ERRORID error = 0;
    return error;
}

} // namespace

void setError(ERRORID error) {
    lastError() = error;
}

ERRORID takeLastError() {
    const ERRORID error = lastError();
    lastError() = 0;
    return error;
}

} // namespace pm
