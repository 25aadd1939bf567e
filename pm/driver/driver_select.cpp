// Which driver runs: chosen with pmx::selectDriver, made on first use. The Qt
// driver belongs to the Qt layer: a program linked with the window core alone
// (libpm_core.a) has no Qt driver, and asking for one gets the null driver.
// The Wayland driver belongs there too; where it cannot connect, it is Qt's.
#include "driver/driver.h"
#include "pm/pmx_driver.h"

namespace pm {

// Weak: resolves to nullptr when the Qt layer is not linked in.
std::unique_ptr<Driver> makeQtDriver() __attribute__((weak));
std::unique_ptr<Driver> makeWaylandDriver() __attribute__((weak));

namespace {

struct Selection {
    pmx::DriverKind kind = pmx::DriverKind::Qt;
    std::unique_ptr<Driver> driver;
};

Selection& selection() {
    static Selection s;
    return s;
}

} // namespace

Driver& driver() {
    Selection& s = selection();
    if (!s.driver) {
        if (s.kind == pmx::DriverKind::Wayland && makeWaylandDriver) s.driver = makeWaylandDriver();
        if (s.kind != pmx::DriverKind::Null && !s.driver && makeQtDriver) s.driver = makeQtDriver();
        if (!s.driver) s.driver = makeNullDriver();
    }
    return *s.driver;
}

} // namespace pm

namespace pmx {

// A different kind replaces the driver at its next use; call it before
// WinInitialize (or after WinTerminate), when no window exists.
void selectDriver(DriverKind kind) {
    auto& s = pm::selection();
    if (s.kind == kind) return;
    s.kind = kind;
    s.driver.reset();
}

DriverKind currentDriver() {
    return pm::selection().kind;
}

} // namespace pmx
