#include "pm_setup.h"
#include "pm/pmx_driver.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

HAB session(pmx::DriverKind kind) {
    static HAB hab = [kind] {
        pmx::selectDriver(kind);
        HAB h = WinInitialize(0);
        WinCreateMsgQueue(h, 0);
        return h;
    }();
    return hab;
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz

// fontconfig keeps a cache for the life of the process that it never frees.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
