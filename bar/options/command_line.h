// The program's command line, parsed into plain values. Parsing does nothing
// else: no file is touched and no window made, so every case can be tested.
#pragma once

#include "open_request.h"

#include "clock_contract/clock_block.h"
#include "pm/os2def.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace barhost {

// --platform: how the bar reaches the desktop; Auto chooses from the session.
enum class DisplayPlatform { Auto, X11, Wayland };

struct RunOptions {
    QString pluginPath; // empty: <exe dir>/../lib/libsegclock.so
    QString configPath; // empty: the per-user default
    bool tty = false;
    QString tickLog;    // empty: none; else one line per repaint tick (see clock_ticker.h)
    QString countsFile; // empty: none; else SIGUSR1 appends the handle counts (counts_report.h)
    // --autostart on|off: write or remove the session's entry for this bar, then exit.
    std::optional<bool> autostart;
    // --open bar|clock N|calendar N: ask the bar running on these settings, then exit.
    std::optional<OpenRequest> open;
    DisplayPlatform platform = DisplayPlatform::Auto;
};

// --at: a date and time of day, and where it is read.
struct AtTime {
    DATETIME local;              // as written (hundredths 0, the weekday from the date)
    std::optional<LONG> offsetS; // east of UTC ("Z": 0); nullopt: the system's zone
};

// The seven settings words of a clock, and which of them were given: a word
// not given keeps what the plug-in gives a new clock.
struct GivenWords {
    ClockSettings values{0, 0, 0, 0, 0, 0, 0};
    unsigned given = 0; // bit i: the i-th word of ClockSettings
    static constexpr unsigned kAll = 0x7F;
};

struct SnapshotOptions {
    QString pluginPath;
    LONG width = 400;
    LONG height = 60;
    std::optional<AtTime> at;      // nullopt: the time of the run
    std::optional<ULONG> uptimeMs; // nullopt: the system's count
    QString zone;                  // the clock's time zone; empty: the system's
    GivenWords words;
    QString output;
    bool svg = false;
};

enum class Command { Run, Snapshot, Help, Version };

struct CommandLine {
    Command command = Command::Run;
    RunOptions run;
    SnapshotOptions snapshot;
    QString text; // what --help and --version print
};

struct CommandLineError {
    QString message; // one line, naming the value at fault
    int exitCode = 2;
};

using ParsedCommandLine = std::variant<CommandLine, CommandLineError>;

// args[0] is the program name, as in QCoreApplication::arguments().
ParsedCommandLine parseCommandLine(const QStringList& args);

// What `snapshot --icon` starts from (other options still apply over it): the
// program's icon, 64 x 64, 12:34 in green on black.
SnapshotOptions iconSnapshot();

// --size: "WxH", each side 1..16384 (a PNG takes up to kMaxPngSide).
bool parseSize(const QString& text, LONG* width, LONG* height);
// --at: "YYYY-MM-DDTHH:MM:SS", a real calendar date and time of day, then
// nothing (the system's zone), "Z" or an offset "+HH:MM", "+HHMM" or "+HH"
// (or "-"), hours 00..23.
std::optional<AtTime> parseAt(const QString& text);

// Writes the given words over `block` (a new clock's defaults, as the plug-in
// made them), which must be 4-byte aligned: not the words inside a ClockData. 0 for the type or the
// scale means the plug-in's own: a clock needs a type, and a scale of 0 would divide by zero.
void applyGivenWords(const GivenWords& words, ClockSettings& block);

inline constexpr LONG kMaxSide = 16384;
// The largest side of a window's image in the PM layer: a PNG is its pixels.
inline constexpr LONG kMaxPngSide = 8192;

} // namespace barhost
