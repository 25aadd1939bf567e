/*
 * Turns the program's words into either a filled CommandLine or an error with a text and an exit
 * code. A first word "snapshot" leads to the image command, anything else to the bar itself; each
 * path sets up its own parser, lets help, version and refusals answer first, then checks the
 * values one by one and stops at the first bad one. The display words of a snapshot are kept
 * together with a bit mask of those given, so that applyGivenWords can later lay just these over a
 * settings block. Nothing here writes output or exits.
 */
#include "command_line.h"

#include "number_words.h"
#include "one_line.h"
#include "time_zone_name.h"
#include "zone_search.h"

#include "pm/pmgpi.h"

#include <QCommandLineParser>
#include <QDate>
#include <QRegularExpression>

#include <array>

#ifndef BARHOST_VERSION
// Used only when the build does not define the version. It must be a plain string literal, as
// versionText joins it to its neighbours at compile time.
#define BARHOST_VERSION "0.0.0"
#endif

namespace barhost {

namespace {

// One row ties an option's name to its mask bit and to the field it fills, so the option list,
// readWords and applyGivenWords all work from the same table. A new row needs a bit of its own.
struct WordOption {
    const char* name;
    const char* help;
    unsigned bit; // in GivenWords::given
    LONG ClockSettings::*field;
    bool colour = false; // an index of the colour table, nothing else
};

// appearance is unsigned; it is stored through the same 32 bits.
const std::array<WordOption, 6> kSignedWords{{
    {"type", "Display type: 1 clock, 2 uptime, 3 timer (0: the plug-in's, a clock).", 0x01,
     &ClockSettings::displayType},
    {"back", "Background colour index, -2..15 (the plug-in's: 15, pale grey).", 0x02,
     &ClockSettings::backColor, true},
    {"fore", "Segment colour index, -2..15 (the plug-in's: -1, black).", 0x04,
     &ClockSettings::foreColor, true},
    {"scale", "Size in percent of the largest that fits (0: the plug-in's, 100).", 0x08,
     &ClockSettings::scalePercent},
    {"halign", "Horizontal placement: 1 left, 2 centre, 3 right (the plug-in's: 1).", 0x10,
     &ClockSettings::hAlign},
    {"valign", "Vertical placement: 1 bottom, 2 centre, 3 top (the plug-in's: 1).", 0x20,
     &ClockSettings::vAlign},
}};
// The next bit after the table's six, 0x01 to 0x20. Appearance has no row there because a pointer
// to a LONG member cannot name an unsigned field.
constexpr unsigned kAppearanceBit = 0x40;

// The colour table of a presentation space: a window filled with any other
// index is left as it was, so a picture would come out blank without a word.
constexpr LONG kFirstColour = CLR_WHITE;
constexpr LONG kLastColour = CLR_PALEGRAY;
constexpr int kMaxClocksOnCommandLine = 8; // the bar's largest number of clocks

// The words of a command line may hold anything, line breaks included.
CommandLineError error(const QString& text, int exitCode = 2) {
    // Control characters are escaped so that a line break in a user's word cannot split the
    // message. The exit code is 2 unless the caller gives another.
    return CommandLineError{QStringLiteral("barhost: ") + escapeControls(text), exitCode};
}

// Shows an option as the user would type it: the name size and the value 0x5 give --size '0x5'.
QString quoted(const QString& optionName, const QString& value) {
    return QStringLiteral("--%1 '%2'").arg(optionName, value);
}

// Not addHelpOption(): it offers --help-all for Qt's own options, and the bar
// gives Qt none of its words (a display or style is chosen through Qt's
// environment variables, which are honoured).
void describe(QCommandLineParser& parser, const QString& description) {
    parser.setApplicationDescription(description);
    // With this mode -tty means --tty and not three single-letter options. It is also why
    // joinOpenNumber has to accept -open beside --open.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{"h", "help"}, "Displays help on commandline options."});
    parser.addVersionOption();
}

void addRunOptions(QCommandLineParser& parser) {
    parser.addOption({"plugin", "Load the clock plug-in from <path>.", "path"});
    parser.addOption({"config", "Keep the settings in <file>.", "file"});
    parser.addOption({"tty", "Show the bar in the terminal even when a display is there."});
    parser.addOption({"platform",
                      "Show the bar through X11 (x11) or natively on a Wayland compositor "
                      "(wayland) rather than as the session suggests.",
                      "x11|wayland"});
    parser.addOption({"autostart",
                      "Start this bar with the desktop session (on) or not (off), then exit.",
                      "on|off"});
    parser.addOption({"open",
                      "Ask the bar running on these settings to take the keyboard (bar), or "
                      "to open clock N's dialog or calendar, then exit.",
                      "bar|clock N|calendar N"});
    parser.addOption({"tick-log",
                      "Append \"tick <ns>\" for every repaint tick and \"first-paint <ns>\" "
                      "(wall-clock nanoseconds since the epoch) to <file>, for measuring.",
                      "file"});
    parser.addOption({"counts-file",
                      "On every SIGUSR1 append one line with the counts of windows, "
                      "presentation spaces, memory objects, modules, timers and queued "
                      "messages of the PM layer to <file>, for soak tests.",
                      "file"});
}

void addSnapshotOptions(QCommandLineParser& parser) {
    parser.addOption({"plugin", "Load the clock plug-in from <path>.", "path"});
    parser.addOption({"size",
                      "Window size in pixels, each side 1..8192 for a PNG, 1..16384 for an "
                      "SVG (400x60).",
                      "WxH"});
    parser.addOption({"at",
                      "The moment shown (now): a local time of the system's zone, or with Z or "
                      "an offset (+HH:MM) a moment anywhere.",
                      "YYYY-MM-DDTHH:MM:SS[Z|+HH:MM]"});
    parser.addOption(
        {"zone", "The clock's time zone, an IANA name such as Asia/Tokyo (the system's).", "name"});
    parser.addOption({"uptime-ms", "Milliseconds since start, modulo 2^32 (the system's).", "N"});
    // The names and help texts come from the same table that readWords goes through, so an option
    // cannot be offered without being read.
    for (const auto& w : kSignedWords)
        parser.addOption({w.name, w.help, "N"});
    parser.addOption({"appearance",
                      "Fields shown: 1 day, 2 month, 4 year, 8 hour, 16 minute, "
                      "32 second (the plug-in's: 63, all).",
                      "N"});
    parser.addOption({{"o", "output"}, "Write the image to <file> (.png or .svg).", "file"});
    parser.addOption({"icon", "Start from the program's icon: 64x64, 12:34, green on black."});
}

// The parser names the program from a QCoreApplication, which does not exist
// yet when the command line is read: the usage line is written here.
QString withUsage(const QString& text, const QString& usage) {
    // Drops the parser's own first line, up to its line break, and puts the given usage in its
    // place; the rest of the help stays as the parser made it.
    return QStringLiteral("Usage: ") + usage + text.mid(text.indexOf(QLatin1Char('\n')));
}

// Builds both parsers afresh, so the text covers both commands whichever of them was asked for
// help.
QString helpText() {
    QCommandLineParser run;
    describe(run, "A seven-segment clock bar.");
    addRunOptions(run);
    QCommandLineParser snap;
    describe(snap, "barhost snapshot: writes one clock window as an image.");
    addSnapshotOptions(snap);
    return withUsage(run.helpText(), QStringLiteral("barhost [options]")) + QStringLiteral("\n") +
           withUsage(snap.helpText(), QStringLiteral("barhost snapshot [options] -o <file>"));
}

QString versionText() {
    return QStringLiteral("barhost " BARHOST_VERSION "\n");
}

// Help wins when both are given. The parser must have parsed its words already, since isSet looks
// at the result of that.
std::optional<CommandLine> helpOrVersion(const QCommandLineParser& parser) {
    CommandLine line;
    if (parser.isSet("help")) {
        line.command = Command::Help;
        line.text = helpText();
        return line;
    }
    if (parser.isSet("version")) {
        line.command = Command::Version;
        line.text = versionText();
        return line;
    }
    return std::nullopt;
}

// Both commands read their words alike: nullopt when the parser holds the
// options to go on with, else what the command line comes to already (help,
// the version or a refusal).
std::optional<ParsedCommandLine> parseOrAnswer(QCommandLineParser& parser,
                                               const QStringList& args) {
    // The order decides the answer: an unknown option is refused even beside --help, while help
    // and version still answer when there is a stray word. Plain parse is used because it reports
    // an error to the caller instead of ending the program.
    if (!parser.parse(args)) return error(parser.errorText());
    if (auto early = helpOrVersion(parser)) return *early;
    if (!parser.positionalArguments().isEmpty())
        return error(QStringLiteral("unexpected argument '%1'")
                         .arg(parser.positionalArguments().constFirst()));
    return std::nullopt;
}

// "--open clock 2": the number is part of the option's value.
QStringList joinOpenNumber(QStringList args) {
    // Starts at 1 to pass over the program's name, and needs two words after the option. The words
    // --open clock 2 become --open and "clock 2"; a lone --open clock stays as it is and is left
    // for parseOpenRequest to judge. The word bar takes no number, so nothing is joined to it.
    for (int i = 1; i + 2 < args.size(); ++i) {
        if (args[i] != QLatin1String("--open") && args[i] != QLatin1String("-open")) continue;
        const QString what = args[i + 1].toLower();
        if (what != QLatin1String("clock") && what != QLatin1String("calendar")) continue;
        args[i + 1] += QLatin1Char(' ') + args[i + 2];
        // The number must go from the list once it is part of the value, or the parser would find
        // it again as a stray word.
        args.removeAt(i + 2);
    }
    return args;
}

// Nullopt means that there is nothing to complain about: the option is absent, or its request is
// now in run.open.
std::optional<CommandLineError> readOpen(const QCommandLineParser& parser, RunOptions& run) {
    if (!parser.isSet("open")) return std::nullopt;
    const QString v = parser.value("open");
    run.open = parseOpenRequest(v);
    if (run.open) return std::nullopt;
    return error(QStringLiteral("invalid value %1: want bar, clock N or calendar N (N 1..%2)")
                     .arg(quoted("open", v))
                     .arg(kMaxClocksOnCommandLine));
}

ParsedCommandLine parseRun(const QStringList& givenArgs) {
    QCommandLineParser parser;
    describe(parser, "A seven-segment clock bar.");
    addRunOptions(parser);
    // Has to come before parsing: left on its own, the 2 of --open clock 2 would be a positional
    // argument, and parseOrAnswer refuses those.
    const QStringList args = joinOpenNumber(givenArgs);
    if (auto answer = parseOrAnswer(parser, args)) return *answer;
    CommandLine line;
    // An option that was not given reads as an empty string here, so a missing path and an empty
    // one look the same from now on.
    line.run.pluginPath = parser.value("plugin");
    line.run.configPath = parser.value("config");
    line.run.tty = parser.isSet("tty");
    line.run.tickLog = parser.value("tick-log");
    line.run.countsFile = parser.value("counts-file");
    if (auto bad = readOpen(parser, line.run)) return *bad;
    // The field is set only when the option is there, so its default goes on meaning that nothing
    // was asked. Case does not matter: ON and on are alike.
    if (parser.isSet("autostart")) {
        const QString v = parser.value("autostart");
        if (v.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0)
            line.run.autostart = true;
        else if (v.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
            line.run.autostart = false;
        else
            return error(
                QStringLiteral("invalid value %1: want on or off").arg(quoted("autostart", v)));
    }
    // As with autostart, an absent option leaves the field at its default, and any word but the
    // two names is refused.
    if (parser.isSet("platform")) {
        const QString v = parser.value("platform");
        if (v.compare(QLatin1String("x11"), Qt::CaseInsensitive) == 0)
            line.run.platform = DisplayPlatform::X11;
        else if (v.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0)
            line.run.platform = DisplayPlatform::Wayland;
        else
            return error(
                QStringLiteral("invalid value %1: want x11 or wayland").arg(quoted("platform", v)));
    }
    return line;
}

// Checks the colour options alone; other words pass unseen. The limits come from the colour table,
// -2 to 15, so -3 and 16 are refused and -2 and 15 accepted. A text that parseWordNumber cannot
// read is refused as well.
std::optional<CommandLineError> outOfTable(const WordOption& w, const QString& text) {
    if (!w.colour) return std::nullopt;
    const auto number = parseWordNumber(text);
    if (number && *number >= kFirstColour && *number <= kLastColour) return std::nullopt;
    return error(QStringLiteral("invalid colour index %1: want %2..%3")
                     .arg(quoted(w.name, text))
                     .arg(kFirstColour)
                     .arg(kLastColour));
}

// Stores each word that was given and sets its bit; the others keep both value and bit, which lets
// a preset such as the icon's show through. After an error the words may be partly filled, so the
// caller must drop them, as parseSnapshot does.
std::optional<CommandLineError> readWords(const QCommandLineParser& parser, GivenWords& words) {
    for (const auto& w : kSignedWords) {
        if (!parser.isSet(w.name)) continue;
        auto value = parseWord32(parser.value(w.name));
        if (!value)
            return error(
                QStringLiteral("invalid number %1").arg(quoted(w.name, parser.value(w.name))));
        // Checked before the value is stored, so a colour outside the table never reaches the
        // words.
        if (auto bad = outOfTable(w, parser.value(w.name))) return *bad;
        words.values.*(w.field) = static_cast<LONG>(*value);
        words.given |= w.bit;
    }
    if (parser.isSet("appearance")) {
        auto value = parseWord32(parser.value("appearance"));
        if (!value)
            return error(QStringLiteral("invalid number %1")
                             .arg(quoted("appearance", parser.value("appearance"))));
        words.values.appearance = *value;
        words.given |= kAppearanceBit;
    }
    return std::nullopt;
}

std::optional<CommandLineError> readSnapshotValues(const QCommandLineParser& parser,
                                                   SnapshotOptions& snap) {
    // The size is written straight into the options, and parseSize leaves them alone when it
    // fails. This check allows the larger SVG limit; the smaller one for a PNG has to wait until
    // readOutput knows the file type.
    if (parser.isSet("size") && !parseSize(parser.value("size"), &snap.width, &snap.height))
        return error(QStringLiteral("invalid size %1: want WxH, each side 1..16384")
                         .arg(quoted("size", parser.value("size"))));
    if (parser.isSet("at")) {
        snap.at = parseAt(parser.value("at"));
        if (!snap.at)
            return error(QStringLiteral("invalid date %1: want YYYY-MM-DDTHH:MM:SS, then Z or an "
                                        "offset such as +09:00 for a moment outside this zone")
                             .arg(quoted("at", parser.value("at"))));
    }
    if (parser.isSet("zone") && !parser.value("zone").isEmpty()) { // empty: the system's
        auto zone = knownTimeZone(parser.value("zone"));
        if (!zone)
            return error(QStringLiteral("unknown time zone %1: want a name of the system's zone "
                                        "data such as Europe/Berlin or America/New_York%2")
                             .arg(quoted("zone", parser.value("zone")),
                                  nearestZonesNote(parser.value("zone"))));
        // Keeps the name that knownTimeZone gave back, not the text as typed.
        snap.zone = *zone;
    }
    if (parser.isSet("uptime-ms")) {
        auto ms = parseUnsigned64(parser.value("uptime-ms"));
        if (!ms)
            return error(QStringLiteral("invalid number %1")
                             .arg(quoted("uptime-ms", parser.value("uptime-ms"))));
        // Wraps as a 32-bit millisecond counter does: 4294967301 is 2^32 + 5 and becomes 5.
        snap.uptimeMs = static_cast<ULONG>(*ms & 0xFFFFFFFFull);
    }
    return readWords(parser, snap.words);
}

std::optional<CommandLineError> readOutput(const QCommandLineParser& parser,
                                           SnapshotOptions& snap) {
    // The output file is the one option a snapshot cannot do without; even --icon needs it.
    if (!parser.isSet("output"))
        return error(QStringLiteral("snapshot needs -o FILE.png|FILE.svg"));
    snap.output = parser.value("output");
    // The ending alone picks the format, in either case: clock.SVG is an SVG. Any other ending
    // than these two is refused, as there is no format to fall back on.
    if (snap.output.endsWith(".svg", Qt::CaseInsensitive))
        snap.svg = true;
    else if (!snap.output.endsWith(".png", Qt::CaseInsensitive))
        return error(QStringLiteral("output '%1' must end in .png or .svg").arg(snap.output));
    // A window's pixels are kept up to kMaxPngSide a side; its outlines to any size.
    if (!snap.svg && (snap.width > kMaxPngSide || snap.height > kMaxPngSide))
        return error(QStringLiteral("invalid size --size '%1x%2' for a PNG: want each side "
                                    "1..%3 (an SVG takes up to %4)")
                         .arg(snap.width)
                         .arg(snap.height)
                         .arg(kMaxPngSide)
                         .arg(kMaxSide));
    return std::nullopt;
}

// Reads in a fixed order: the preset, then the values, then the output, whose size check needs the
// final width and height.
ParsedCommandLine parseSnapshot(QStringList args) {
    // Removing it keeps the program's name in front, where the parser expects it, and keeps the
    // command from being refused as a stray word. The caller has made sure that the word is there.
    args.removeAt(1); // the word "snapshot"
    QCommandLineParser parser;
    describe(parser, "barhost snapshot: writes one clock window as an image.");
    addSnapshotOptions(parser);
    if (auto answer = parseOrAnswer(parser, args)) return *answer;
    CommandLine line;
    line.command = Command::Snapshot;
    // Must come first, because it replaces the whole block: a path or value read earlier would be
    // lost. Options read afterwards override the preset, so --icon --size 128x128 changes the size
    // and keeps the time and colours.
    if (parser.isSet("icon")) line.snapshot = iconSnapshot();
    line.snapshot.pluginPath = parser.value("plugin");
    if (auto bad = readSnapshotValues(parser, line.snapshot)) return *bad;
    if (auto bad = readOutput(parser, line.snapshot)) return *bad;
    return line;
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& args) {
    // The command counts only as the very first word and in lower case. In barhost --tty snapshot
    // it is a stray argument of the bar, which parseRun refuses.
    if (args.size() > 1 && args[1] == QStringLiteral("snapshot")) return parseSnapshot(args);
    return parseRun(args);
}

// A fixed time and uptime make the picture independent of the moment it is drawn.
SnapshotOptions iconSnapshot() {
    SnapshotOptions o;
    o.width = 64;
    o.height = 64;
    o.at = parseAt(QStringLiteral("2000-01-01T12:34:01")); // an odd second shows the colon
    o.uptimeMs = 0;
    o.words.values = ClockSettings{CLOCKTYPE_CLOCK,        -1, 4, 100, HALIGN_CENTER, VALIGN_CENTER,
                                   SHOW_HOUR | SHOW_MINUTE}; // CLR_BLACK, CLR_GREEN
    // The words must be marked as given, since applyGivenWords passes over a value whose bit is
    // not set.
    o.words.given = GivenWords::kAll;
    return o;
}

// Takes two plain decimal numbers with a lower-case x between them: 400x60 gives 400 and 60, while
// 0x5 and 400X60 are refused. On failure neither output is touched.
bool parseSize(const QString& text, LONG* width, LONG* height) {
    // Six digits at most keep toInt clear of overflow, so the range check below sees the true
    // number.
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,6})x([0-9]{1,6})$"));
    auto m = re.match(text);
    if (!m.hasMatch()) return false;
    int w = m.captured(1).toInt();
    int h = m.captured(2).toInt();
    if (w < 1 || w > kMaxSide || h < 1 || h > kMaxSide) return false;
    *width = w;
    *height = h;
    return true;
}

// Reads a date and time with an optional zone suffix. A text of the wrong shape, a day the
// calendar lacks or a time out of range gives nullopt and never a corrected moment.
std::optional<AtTime> parseAt(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})"
                       "(Z|([+-])([0-9]{2})(?::?([0-9]{2}))?)?$"));
    auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = m.captured(i + 1).toInt();
    QDate date(v[0], v[1], v[2]);
    // The pattern checks only the number of digits, so this turns away what fits it but does not
    // exist: year 0000, 30 February, hour 24 and also second 60.
    if (v[0] < 1 || !date.isValid() || v[3] > 23 || v[4] > 59 || v[5] > 59) return std::nullopt;
    AtTime at{};
    at.local.year = static_cast<USHORT>(v[0]);
    at.local.month = static_cast<UCHAR>(v[1]);
    at.local.day = static_cast<UCHAR>(v[2]);
    at.local.hours = static_cast<UCHAR>(v[3]);
    at.local.minutes = static_cast<UCHAR>(v[4]);
    at.local.seconds = static_cast<UCHAR>(v[5]);
    at.local.hundredths = 0;
    // Qt counts Monday as 1 to Sunday as 7; the remainder turns 7 into 0 and leaves the rest. 1
    // January 2000, a Saturday, gives 6.
    at.local.weekday = static_cast<UCHAR>(date.dayOfWeek() % 7); // 0 is Sunday
    if (m.captured(7) == QLatin1String("Z")) {
        at.offsetS = 0;
    } else if (!m.captured(7).isEmpty()) {
        // The minutes may be missing, and an empty capture reads as 0: -05 is -18000 seconds, and
        // +09:30 is 9 * 3600 + 30 * 60 = 34200. Without any suffix this branch is not reached and
        // the offset stays as initialised.
        const int hours = m.captured(9).toInt(), minutes = m.captured(10).toInt();
        if (hours > 23 || minutes > 59) return std::nullopt;
        const LONG offset = hours * 3600 + minutes * 60;
        // The sign goes on the sum, not on the hours, so -00:30 comes out as -1800 rather than
        // losing its minus.
        at.offsetS = m.captured(8) == QLatin1String("-") ? -offset : offset;
    }
    return at;
}

// Lays the given words over a block that already holds settings; a field whose word was not given
// keeps what it had.
void applyGivenWords(const GivenWords& words, ClockSettings& block) {
    for (const auto& w : kSignedWords) {
        if (!(words.given & w.bit)) continue;
        const LONG v = words.values.*(w.field);
        // For these two a 0 asks for the plug-in's own value, so the block's stays. For the other
        // words 0 is a value like any other: --back 0 does set colour index 0.
        if (v == 0 &&
            (w.field == &ClockSettings::displayType || w.field == &ClockSettings::scalePercent))
            continue;
        block.*(w.field) = v;
    }
    // Written as given, 0 included.
    if (words.given & kAppearanceBit) block.appearance = words.values.appearance;
}

} // namespace barhost
