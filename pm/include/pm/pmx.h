// This layer's own extensions: not part of the platform's API. The host, the
// tests and the tools use them to choose a driver, fix the clock, give a
// window its time zone, read what a window painted and watch the handle
// tables. The plug-in never uses them.
#pragma once

#include "os2def.h"

#include <cstddef>
#include <memory>
#include <optional>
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
// A moment of the wall clock: whole seconds since 1970-01-01 00:00:00 UTC and
// the nanoseconds past them (0..999999999).
struct Instant {
    long long seconds = 0;
    long nanoseconds = 0;
};

// DosGetDateTime and DosQuerySysInfo(QSV_MS_COUNT) read the one clock source.
// DosGetDateTime asks for the local time of the zone of the window whose
// procedure is running (setWindowTimeZone below).
class ClockSource {
  public:
    virtual ~ClockSource() = default;
    virtual Instant now() = 0;
    virtual ULONG millisecondCount() = 0; // milliseconds since boot, modulo 2^32
    // now() in `zone` (empty: the system's zone as it stands at this moment).
    virtual DATETIME localDateTime(const std::string& zone);
};

// The system's clock: CLOCK_REALTIME, and CLOCK_BOOTTIME for the millisecond count.
std::shared_ptr<ClockSource> realClock();

// A clock that says what it is told. Reading it does not advance it.
class FixedClock : public ClockSource {
  public:
    FixedClock(Instant at, ULONG ms) : at_(at), ms_(ms) {}
    // A reading handed out as it is for the system's zone, whatever its fields
    // hold (tests of what a program makes of a reading). A window of another
    // zone reads the moment that it names in the system's zone.
    FixedClock(const DATETIME& systemLocal, ULONG ms) : reading_(systemLocal), ms_(ms) {}
    Instant now() override;
    ULONG millisecondCount() override { return ms_; }
    DATETIME localDateTime(const std::string& zone) override;
    void set(Instant at) {
        at_ = at;
        reading_.reset();
    }
    void set(const DATETIME& systemLocal) { reading_ = systemLocal; }
    void setMs(ULONG ms) { ms_ = ms; }

  private:
    std::optional<DATETIME> reading_;
    Instant at_;
    ULONG ms_;
};

// nullptr restores the real clock.
void setClockSource(std::shared_ptr<ClockSource> source);
ClockSource& clockSource();

// ---- Time zones -------------------------------------------------------------------------
// A zone is named as the system's zone data names it ("Asia/Tokyo",
// "America/Argentina/Salta", "UTC"). The empty name stands for the system's
// own zone, which is looked at again at every reading (TZ, else the file
// /etc/localtime), so that a change of it shows at the next reading.
// True for a name of the zone data: never for the empty name, a path, a name
// with an empty, "." or ".." part, or any character outside A-Z a-z 0-9 / _ + -.
bool isTimeZoneName(const std::string& name);
// `at` in the zone (empty, or a name that is no zone: the system's).
DATETIME dateTimeIn(const std::string& zone, Instant at);
// Local time minus UTC, in seconds, at `at` in the zone (as dateTimeIn).
int utcOffsetIn(const std::string& zone, Instant at);
// The moment at which the zone's clocks show `local` (its date and time of
// day; the other fields are not read); the earlier of two when the zone shows
// that time twice. nullopt for a time that the zone skips, or no real date.
std::optional<Instant> instantOfLocal(const std::string& zone, const DATETIME& local);
// What the system's zone is called now ("Europe/Berlin"; "UTC" when none is set).
std::string systemTimeZoneName();

// DosGetDateTime called from a window procedure gives the local time of the
// zone set for that window or else for its nearest ancestor that has one;
// outside any procedure, and for windows without one, the system's. The empty
// name clears it. FALSE for an invalid window or a name that is not a zone.
BOOL setWindowTimeZone(HWND hwnd, const std::string& zone);
// The zone that a window reads (its own or its nearest ancestor's); empty: the system's.
std::string windowTimeZone(HWND hwnd);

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
