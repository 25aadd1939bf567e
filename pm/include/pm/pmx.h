// This layer's own extensions: not part of the platform's API. The host, the
// tests and the tools use them to choose a driver, fix the clock, read what a
// window painted and watch the handle tables. The plug-in never uses them.
#pragma once

#include "os2def.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pmx {

// ---- Driver -----------------------------------------------------------------------------
// Chosen before WinInitialize. Qt draws real windows (or offscreen ones under
// QT_QPA_PLATFORM=offscreen); Null has no display at all: windows exist only as
// data, and the classes whose windows are Qt widgets (title bar, standard
// controls) are not registered. A program linked with the window core alone
// has only Null.
enum class DriverKind { Qt, Null };
void selectDriver(DriverKind kind);
DriverKind currentDriver();

// The null driver's pointer (desktop coordinates) and what it was asked to
// flush, for tests. Its screen is 1024 x 768, its system font 7 x 14 pixels.
void setNullPointerPos(POINTL pos);
struct NullFlush {
    HWND hwnd;
    RECTL rect;
};
std::vector<NullFlush> nullDriverFlushes();
void clearNullDriverFlushes();
// The null driver's pop-up menus close as soon as they open: each takes the
// next scripted choice (an item id; -1 dismisses the menu), or is dismissed
// when none is left. The core still refuses an item the menu does not offer.
void scriptNullMenuChoice(LONG itemId);
// Every pop-up the null driver was asked to show: the menu window and where
// (desktop coordinates; `below`: `at` is the upper-left corner, else the lower-left).
struct NullPopup {
    HWND menu;
    POINTL at;
    bool below;
};
std::vector<NullPopup> nullDriverPopups();
// Forgets the pop-ups shown and the choices not yet taken.
void clearNullDriverPopups();

// ---- Clock source -----------------------------------------------------------------------
// DosGetDateTime and DosQuerySysInfo(QSV_MS_COUNT) read the one clock source.
class ClockSource {
  public:
    virtual ~ClockSource() = default;
    virtual DATETIME localDateTime() = 0;
    virtual ULONG millisecondCount() = 0; // milliseconds since boot, modulo 2^32
};

// The system's clock: local time, CLOCK_BOOTTIME for the millisecond count.
std::shared_ptr<ClockSource> realClock();

// A clock that says what it is told. Reading it does not advance it.
class FixedClock : public ClockSource {
  public:
    FixedClock(const DATETIME& dt, ULONG ms) : dt_(dt), ms_(ms) {}
    DATETIME localDateTime() override { return dt_; }
    ULONG millisecondCount() override { return ms_; }
    void set(const DATETIME& dt) { dt_ = dt; }
    void setMs(ULONG ms) { ms_ = ms; }

  private:
    DATETIME dt_;
    ULONG ms_;
};

// nullptr restores the real clock.
void setClockSource(std::shared_ptr<ClockSource> source);
ClockSource& clockSource();

// ---- Colours ----------------------------------------------------------------------------
// The default colour table: true and the 0xRRGGBB value for a known index.
bool colorRgb(LONG colorIndex, std::uint32_t* rgb);

// ---- Surfaces ---------------------------------------------------------------------------
// What a window's presentation spaces draw into: its backing image (the
// default) or a recording of every fill, exact to the integer vertex.
enum class SurfaceKind { Image, Recording };

struct RecordedFill {
    enum class Kind { Rect, Path } kind;
    LONG colorIndex;
    std::uint32_t rgb;          // 0xRRGGBB of colorIndex
    RECTL rect;                 // Kind::Rect: the rectangle as given
    std::vector<POINTL> points; // Kind::Path: every point in the order laid
    // Kind::Path: how many of `points` belong to each figure, in order (a path
    // of one figure has one entry, points.size()).
    std::vector<std::size_t> figureSizes;
    bool winding = false; // Kind::Path: nonzero rule (FPATH_WINDING), else even-odd
};

BOOL setWindowSurface(HWND hwnd, SurfaceKind kind);
// The fills recorded for a window with a recording surface (empty otherwise).
std::vector<RecordedFill> windowRecording(HWND hwnd);
BOOL clearWindowRecording(HWND hwnd);
// <svg> of a recording: one <g> flipped so that coordinates are the PS's own.
std::string recordingToSvg(const std::vector<RecordedFill>& fills, LONG cx, LONG cy);

// A presentation space on a surface of its own, not tied to a window.
HPS createMemoryPS(SurfaceKind kind, LONG cx, LONG cy);
BOOL destroyMemoryPS(HPS hps);
std::vector<RecordedFill> memoryPSRecording(HPS hps);

// ---- Resources --------------------------------------------------------------------------
// A resource of a loaded module: true and its bytes when found.
// NULLHANDLE stands for the program's own executable. The bytes stay valid
// until the module is freed (for NULLHANDLE, for the life of the process).
bool findResource(HMODULE hmod, ULONG type, ULONG id, const BYTE** data, ULONG* size);
// Modules loaded and not yet freed.
std::size_t liveModuleCount();

// ---- Messages ---------------------------------------------------------------------------
// "WM_CREATE", "BM_CLICK" ... for a message this layer knows, "0x1234" otherwise.
// The message trace (PM_TRACE_MESSAGES=1 in the environment at WinInitialize:
// every message sent, posted and dispatched, on stderr) prints the same names.
std::string messageName(ULONG msg);

// ---- Message source ---------------------------------------------------------------------
// True while the innermost window procedure call now running was made by
// WinDispatchMsg (a posted message); false inside WinSendMsg and outside any
// procedure. The tests' recording procedures mark sent and posted messages by it.
bool inPostedMessage();

// ---- File descriptors -------------------------------------------------------------------
// Posts msg to hwnd (mp1: the fd, mp2: 0) when fd becomes readable, from the main
// loop and from every modal loop. At most one such message is out at a time:
// the next comes only after the loop has waited again, so the window must
// consume what made the fd readable (or it is told again). Watching an fd again
// replaces its window and message. FALSE for a negative fd or an invalid window.
BOOL watchFd(int fd, HWND hwnd, ULONG msg);
BOOL unwatchFd(int fd);

// ---- Bookkeeping ------------------------------------------------------------------------
struct HandleCounts {
    std::size_t windows = 0;
    std::size_t presentationSpaces = 0;
    std::size_t memoryObjects = 0;
    std::size_t modules = 0;
    std::size_t timers = 0;
    std::size_t queuedMessages = 0;
};
HandleCounts handleCounts();

// Dispatches every posted message and due timer, then returns (for tests).
void drainQueue(HAB hab);

} // namespace pmx
