/*
 * Implements the window, graphics and kernel calls over one shared Platform: a call appends a line
 * to its log, then answers from the scripted fields or with a fixed success code. A test calls
 * reset, fills in the window pointer, rectangle and clock values, runs the painting code and then
 * reads the log. The state outlives a test, so skipping reset would carry the log and script of
 * one into the next.
 */
#include "fake_platform.h"

#include "pm/bsedos.h"
#include "pm/pmgpi.h"
#include "pm/pmwin.h"

#include <sstream>

namespace fake {

Platform& platform() {
    static Platform p;
    return p;
}

void reset() {
    // Assigning a fresh Platform drops the log, the readings and the window pointer together,
    // while references to the object stay valid.
    platform() = Platform{};
}

std::string trace(const std::vector<std::string>& log) {
    std::ostringstream os;
    for (const auto& line : log)
        os << "  " << line << "\n";
    return os.str();
}

namespace {
void log(const std::string& line) {
    platform().log.push_back(line);
}
std::string pt(const POINTL* p) {
    return std::to_string(p->x) + "," + std::to_string(p->y);
}
} // namespace

} // namespace fake

using fake::platform;

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
    fake::log("WinQueryWindowPtr(" + std::to_string(hwnd) + "," + std::to_string(index) + ")");
    return platform().windowPtr;
}

BOOL WinQueryWindowRect(HWND, PRECTL prcl) {
    fake::log("WinQueryWindowRect");
    *prcl = platform().windowRect;
    return TRUE;
}

BOOL WinFillRect(HPS, PRECTL r, LONG color) {
    fake::log("WinFillRect(" + std::to_string(r->xLeft) + "," + std::to_string(r->yBottom) + "," +
              std::to_string(r->xRight) + "," + std::to_string(r->yTop) + " " +
              std::to_string(color) + ")");
    return TRUE;
}

BOOL GpiSetColor(HPS, LONG color) {
    fake::log("GpiSetColor(" + std::to_string(color) + ")");
    return TRUE;
}

BOOL GpiBeginPath(HPS, LONG id) {
    fake::log("GpiBeginPath(" + std::to_string(id) + ")");
    return TRUE;
}

BOOL GpiMove(HPS, PPOINTL p) {
    fake::log("GpiMove(" + fake::pt(p) + ")");
    return TRUE;
}

LONG GpiLine(HPS, PPOINTL p) {
    fake::log("GpiLine(" + fake::pt(p) + ")");
    return GPI_OK;
}

BOOL GpiEndPath(HPS) {
    fake::log("GpiEndPath");
    return TRUE;
}

LONG GpiFillPath(HPS, LONG id, LONG options) {
    fake::log("GpiFillPath(" + std::to_string(id) + "," + std::to_string(options) + ")");
    return GPI_OK;
}

APIRET DosGetDateTime(PDATETIME pdt) {
    fake::log("DosGetDateTime");
    auto& r = platform().readings;
    // With no readings scripted, the caller's structure is left untouched and the call still
    // returns NO_ERROR.
    if (!r.empty()) {
        *pdt = r.front();
        // The last reading stays in the queue: with A and B queued, three calls give A, B, B.
        if (r.size() > 1) r.pop_front();
    }
    return NO_ERROR;
}

// Writes one ULONG whatever range is asked for, so buf must have room for one.
APIRET DosQuerySysInfo(ULONG first, ULONG last, PVOID buf, ULONG size) {
    fake::log("DosQuerySysInfo(" + std::to_string(first) + "," + std::to_string(last) + "," +
              std::to_string(size) + ")");
    *static_cast<ULONG*>(buf) = platform().msCount;
    return NO_ERROR;
}
