// A bar of clocks in several zones runs one unchanged clock procedure: the zone
// belongs to the window, and DosGetDateTime finds it through the procedure
// that calls it.
#include "win/window_zone.h"

#include "pm/pmx_zone.h"
#include "win/core_state.h"

namespace pm {

const std::string& zoneOfWindow(HWND hwnd) {
    static const std::string systemZone;
    for (const Window* w = windowFromHandle(hwnd); w; w = windowFromHandle(w->parent))
        if (!w->timeZone.empty()) return w->timeZone;
    return systemZone;
}

const std::string& runningWindowZone() {
    return zoneOfWindow(runningWindow());
}

} // namespace pm

namespace pmx {

BOOL setWindowTimeZone(HWND hwnd, const std::string& zone) {
    pm::Window* w = pm::checkWindow(hwnd);
    if (!w) return FALSE;
    if (!zone.empty() && !isTimeZoneName(zone)) {
        pm::setError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    w->timeZone = zone;
    return TRUE;
}

std::string windowTimeZone(HWND hwnd) {
    return pm::zoneOfWindow(hwnd);
}

} // namespace pmx
