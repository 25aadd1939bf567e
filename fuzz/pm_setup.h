// The one PM session of a fuzzer process, made at the first call.
#pragma once

#include "pm/pm.h"
#include "pm/pmx_driver.h"

namespace fuzz {

HAB session(pmx::DriverKind kind);

// Stops the fuzzer with a message when a property does not hold: libFuzzer
// then keeps the input as a crash.
[[noreturn]] void fail(const char* what);
inline void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

} // namespace fuzz
