/*
 * Checks how barhost reads its command line: each list of words is parsed into a variant that
 * holds either a CommandLine or a CommandLineError. Tests of good input build the list with argv,
 * parse it and unwrap the result with ok; tests of refused input take the error out and compare
 * its exit code and text. The larger sets are tables, in which a struct holds one case, a PrintTo
 * shows it in a failure, and one TEST_P body runs over the rows. parseSize, parseAt, iconSnapshot
 * and applyGivenWords are also called directly, the last to see how parsed words change a settings
 * block.
 */
#include "command_line.h"
#include "support/case_names.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace barhost;

namespace barhost {
// gtest finds this by argument-dependent lookup, so it has to stand in the namespace of Command
// itself; from the unnamed namespace below it would not be found.
void PrintTo(Command c, std::ostream* os) {
    // Indexed by the enumerator's value, so the names must keep the order of Command, and a new
    // enumerator needs its name here or the lookup runs past the end.
    static const char* const names[] = {"Run", "Snapshot", "Help", "Version"};
    *os << names[static_cast<int>(c)];
}
} // namespace barhost

namespace {

// Puts the program's name first, as in a real argument vector, so a test lists only the words
// after it; argv({}) is barhost started with no arguments.
QStringList argv(std::initializer_list<const char*> words) {
    QStringList out{"barhost"};
    for (const char* w : words)
        out << QString::fromUtf8(w);
    return out;
}

// Returns a reference into p, not a copy, so p must outlive its use. That is why most tests keep
// the result in a local first; the calls on a temporary read the field within the same full
// expression, before the temporary goes.
const CommandLine& ok(const ParsedCommandLine& p) {
    if (auto* e = std::get_if<CommandLineError>(&p))
        ADD_FAILURE() << "unexpected error: " << e->message.toStdString();
    // ADD_FAILURE marks the test as failed but lets it go on, so there must be something to return
    // for an error: a default CommandLine, static so that the reference stays valid after the
    // return.
    static CommandLine empty;
    auto* line = std::get_if<CommandLine>(&p);
    return line ? *line : empty;
}

TEST(CommandLine, RunDefaults) {
    auto p = parseCommandLine(argv({}));
    const CommandLine& c = ok(p);
    EXPECT_EQ(c.command, Command::Run);
    EXPECT_TRUE(c.run.pluginPath.isEmpty());
    EXPECT_TRUE(c.run.configPath.isEmpty());
    EXPECT_FALSE(c.run.tty);
    EXPECT_TRUE(c.run.tickLog.isEmpty());
    EXPECT_TRUE(c.run.countsFile.isEmpty());
}

TEST(CommandLine, RunOptions) {
    // Mixes the two spellings of a value, the next word (--plugin /x/lib.so) and the same word
    // after an equals sign (--config=/tmp/b.conf); --tty takes no value and must not swallow the
    // option after it.
    auto p = parseCommandLine(argv({"--plugin", "/x/lib.so", "--config=/tmp/b.conf", "--tty",
                                    "--tick-log", "/tmp/t.log", "--counts-file", "/tmp/c.txt"}));
    const CommandLine& c = ok(p);
    EXPECT_EQ(c.command, Command::Run);
    EXPECT_EQ(c.run.pluginPath, "/x/lib.so");
    EXPECT_EQ(c.run.configPath, "/tmp/b.conf");
    EXPECT_TRUE(c.run.tty);
    EXPECT_EQ(c.run.tickLog, "/tmp/t.log");
    EXPECT_EQ(c.run.countsFile, "/tmp/c.txt");
    EXPECT_FALSE(c.run.autostart);
}

TEST(CommandLine, Autostart) {
    auto on = parseCommandLine(argv({"--autostart", "on", "--config", "/tmp/b.conf"}));
    EXPECT_EQ(ok(on).run.autostart, true);
    EXPECT_EQ(ok(on).run.configPath, "/tmp/b.conf");
    // The value is read without regard to case: OFF counts as off.
    auto off = parseCommandLine(argv({"--autostart=OFF"}));
    EXPECT_EQ(ok(off).run.autostart, false);
}

TEST(CommandLine, OpenInTheRunningBar) {
    // A request for the bar needs no number and equals a default OpenRequest.
    EXPECT_EQ(ok(parseCommandLine(argv({"--open", "bar"}))).run.open, OpenRequest{});
    EXPECT_EQ(
        ok(parseCommandLine(argv({"--open", "clock", "2", "--config", "/tmp/b.conf"}))).run.open,
        (OpenRequest{OpenTarget::Clock, 2}));
    // The target and its number may also come as one word with a space between: "calendar 8" gives
    // the same request as the two words calendar and 8 would.
    EXPECT_EQ(ok(parseCommandLine(argv({"--open=calendar 8"}))).run.open,
              (OpenRequest{OpenTarget::Calendar, 8}));
    // The target's name may be capitalised, and the number is still picked up when --open stands
    // last, after another option.
    EXPECT_EQ(
        ok(parseCommandLine(argv({"--config", "/tmp/b.conf", "--open", "Calendar", "1"}))).run.open,
        (OpenRequest{OpenTarget::Calendar, 1}));
    // Without --open there is no request at all, which differs from the request for the bar above.
    EXPECT_FALSE(ok(parseCommandLine(argv({}))).run.open);
}

TEST(CommandLine, OpenRefusesWhatIsNoWindow) {
    // One row for each way to be wrong: a number above 8, one below 1, none where clock needs it,
    // an unknown target, a word that is no number, and a number after bar, which takes none.
    for (auto words : {argv({"--open", "clock", "9"}), argv({"--open", "clock", "0"}),
                       argv({"--open", "clock"}), argv({"--open", "dialog"}),
                       argv({"--open", "calendar", "x"}), argv({"--open", "bar", "2"})}) {
        auto p = parseCommandLine(words);
        auto* e = std::get_if<CommandLineError>(&p);
        // Must be the fatal ASSERT, since e is dereferenced next; the words are printed because
        // the loop gives its rows no names of their own.
        ASSERT_NE(e, nullptr) << words.join(' ').toStdString();
        EXPECT_EQ(e->exitCode, 2);
        EXPECT_FALSE(e->message.contains('\n'));
    }
    // The message quotes target and number together as one value, 'clock 9', though they came as
    // two words.
    auto p = parseCommandLine(argv({"--open", "clock", "9"}));
    EXPECT_EQ(std::get<CommandLineError>(p).message.toStdString(),
              "barhost: invalid value --open 'clock 9': want bar, clock N or calendar N (N 1..8)");
}

TEST(CommandLine, PlatformChosenByHand) {
    // Auto is what remains when no --platform is given; the names are read in either case, as
    // Wayland shows.
    EXPECT_EQ(ok(parseCommandLine(argv({}))).run.platform, DisplayPlatform::Auto);
    EXPECT_EQ(ok(parseCommandLine(argv({"--platform", "x11"}))).run.platform, DisplayPlatform::X11);
    EXPECT_EQ(ok(parseCommandLine(argv({"--platform=Wayland"}))).run.platform,
              DisplayPlatform::Wayland);
}

TEST(CommandLine, SnapshotDefaults) {
    // -o is the one option a snapshot can't do without, so this is the shortest line that parses
    // and what it leaves out shows the defaults.
    auto p = parseCommandLine(argv({"snapshot", "-o", "out.png"}));
    const CommandLine& c = ok(p);
    ASSERT_EQ(c.command, Command::Snapshot);
    EXPECT_EQ(c.snapshot.width, 400);
    EXPECT_EQ(c.snapshot.height, 60);
    // Neither a date nor an uptime is filled in by the parser: both stay unset, so that a later
    // step can tell "not given" from a given value such as 0.
    EXPECT_FALSE(c.snapshot.at);
    EXPECT_FALSE(c.snapshot.uptimeMs);
    EXPECT_EQ(c.snapshot.output, "out.png");
    EXPECT_FALSE(c.snapshot.svg);
    EXPECT_TRUE(c.snapshot.zone.isEmpty());
    EXPECT_EQ(c.snapshot.words.given, 0u); // every word the plug-in's
}

TEST(CommandLine, SnapshotEveryValue) {
    // The words pair up across the rows of this list: --back at the end of one row takes the -2
    // that opens the next, which also shows that a value starting with a minus isn't mistaken for
    // an option.
    auto p = parseCommandLine(
        argv({"snapshot",    "--size",     "120x40",     "--at",     "2024-05-07T09:41:37",
              "--uptime-ms", "4294967297", "--type",     "1",        "--back",
              "-2",          "--fore",     "0xFFFFFFFF", "--scale",  "50",
              "--halign",    "2",          "--valign",   "3",        "--appearance",
              "0x18",        "--output",   "a.SVG",      "--plugin", "p.so"}));
    const CommandLine& c = ok(p);
    ASSERT_EQ(c.command, Command::Snapshot);
    EXPECT_EQ(c.snapshot.width, 120);
    EXPECT_EQ(c.snapshot.height, 40);
    ASSERT_TRUE(c.snapshot.at);
    const DATETIME& at = c.snapshot.at->local;
    EXPECT_EQ(at.year, 2024);
    EXPECT_EQ(at.month, 5);
    EXPECT_EQ(at.day, 7);
    EXPECT_EQ(at.hours, 9);
    EXPECT_EQ(at.minutes, 41);
    EXPECT_EQ(at.seconds, 37);
    // The text has no place for fractions of a second, so hundredths come out as 0.
    EXPECT_EQ(at.hundredths, 0);
    EXPECT_EQ(at.weekday, 2); // a Tuesday
    // No Z or offset follows the time, so none is recorded; that is not the same as an offset of
    // 0.
    EXPECT_FALSE(c.snapshot.at->offsetS);
    // 4294967297 is 4294967296 + 1, so 1 is left.
    EXPECT_EQ(c.snapshot.uptimeMs, 1u); // modulo 2^32
    const ClockSettings& w = c.snapshot.words.values;
    EXPECT_EQ(w.displayType, 1);
    EXPECT_EQ(w.backColor, -2);
    // Given as 0xFFFFFFFF: all 32 bits set, which is -1 as a signed word.
    EXPECT_EQ(w.foreColor, -1);
    EXPECT_EQ(w.scalePercent, 50);
    EXPECT_EQ(w.hAlign, 2);
    EXPECT_EQ(w.vAlign, 3);
    EXPECT_EQ(w.appearance, 0x18u);
    // All seven words of ClockSettings were on the line, so every mark is set.
    EXPECT_EQ(c.snapshot.words.given, GivenWords::kAll);
    // The ending decides the format whatever its case, here .SVG; the output needs no option of
    // its own for it.
    EXPECT_TRUE(c.snapshot.svg);
    EXPECT_EQ(c.snapshot.pluginPath, "p.so");
}

// The program's icon: 64x64, 12:34:01 (an odd second shows the colon), hour
// and minute in green on black, centred; an option given beside it still counts.
TEST(CommandLine, SnapshotIcon) {
    auto p = parseCommandLine(argv({"snapshot", "--icon", "--fore", "2", "-o", "icon.svg"}));
    const SnapshotOptions& s = ok(p).snapshot;
    EXPECT_EQ(s.width, 64);
    EXPECT_EQ(s.height, 64);
    ASSERT_TRUE(s.at);
    const DATETIME& at = s.at->local;
    EXPECT_EQ((std::vector<int>{at.year, at.month, at.day, at.hours, at.minutes, at.seconds}),
              (std::vector<int>{2000, 1, 1, 12, 34, 1}));
    EXPECT_FALSE(s.at->offsetS); // the time as it reads, in whatever zone
    EXPECT_EQ(s.uptimeMs, 0u);
    // All words count as given although only --fore was typed: the icon sets the rest itself, so
    // no default of the plug-in can alter its look.
    EXPECT_EQ(s.words.given, GivenWords::kAll);
    const ClockSettings& w = s.words.values;
    // In the order type, back, fore, scale, halign, valign. Only the third, 2, comes from the
    // line; the other five are the icon's.
    EXPECT_EQ((std::vector<LONG>{w.displayType, w.backColor, w.foreColor, w.scalePercent, w.hAlign,
                                 w.vAlign}),
              (std::vector<LONG>{1, -1, 2, 100, 2, 2}));
    EXPECT_EQ(w.appearance, 0x18u);
    EXPECT_TRUE(s.svg);
    // Asked for directly, without parsing, to show that the 2 above replaced the icon's own 4.
    EXPECT_EQ(iconSnapshot().words.values.foreColor, 4); // green without --fore
}

TEST(CommandLine, HelpAndVersion) {
    auto parsedHelp = parseCommandLine(argv({"--help"}));
    const CommandLine& help = ok(parsedHelp);
    EXPECT_EQ(help.command, Command::Help);
    EXPECT_TRUE(help.text.contains("--uptime-ms")) << help.text.toStdString();
    EXPECT_TRUE(help.text.contains("--tty"));
    EXPECT_TRUE(help.text.startsWith("Usage: barhost [options]\n")) << help.text.toStdString();
    EXPECT_TRUE(help.text.contains("\nUsage: barhost snapshot [options] -o <file>\n"));
    // Qt's help text writes this placeholder for the program's name when no application object
    // exists; the name barhost has to stand there instead.
    EXPECT_FALSE(help.text.contains("<executable_name>"));
    // Help wins over the check for an output: "snapshot --help" has no -o, yet it is no error.
    // Each form gives the whole text, for the bar and the snapshot alike.
    for (auto words : {argv({"-h"}), argv({"snapshot", "--help"}), argv({"snapshot", "-h"})}) {
        auto parsed = parseCommandLine(words);
        const CommandLine& other = ok(parsed);
        EXPECT_EQ(other.command, Command::Help) << words.join(' ').toStdString();
        EXPECT_EQ(other.text, help.text);
    }
    auto parsedVersion = parseCommandLine(argv({"--version"}));
    const CommandLine& version = ok(parsedVersion);
    EXPECT_EQ(version.command, Command::Version);
    EXPECT_TRUE(version.text.startsWith("barhost "));
}

// The lines of the help that name a help option, spaces between columns made one.
QStringList helpLines(const QString& text) {
    QStringList out;
    for (const QString& line : text.split('\n'))
        if (line.contains("help")) out << line.simplified();
    return out;
}

// Qt reads none of barhost's words (a display or a style is chosen through
// Qt's environment variables), so no --help-all offers Qt's options: the help
// lists -h and --help alone, once for the bar and once for the snapshot.
TEST(CommandLine, HelpOffersOnlyWhatBarhostReads) {
    auto parsed = parseCommandLine(argv({"--help"}));
    // The list is compared whole, so one more line with "help" in it, such as one for --help-all,
    // would make it three entries and fail.
    EXPECT_EQ(helpLines(ok(parsed).text),
              (QStringList{"-h, --help Displays help on commandline options.",
                           "-h, --help Displays help on commandline options."}));
}

// A refused line: args leaves out the program's name, which the test body adds, and message is the
// full text expected, prefix included and with no newline at its end.
struct ErrorCase {
    std::vector<const char*> args;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    for (const char* a : c.args)
        *os << a << ' ';
}

class CommandLineErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CommandLineErrors, OneLineExit2) {
    QStringList args{"barhost"};
    for (const char* a : GetParam().args)
        args << QString::fromUtf8(a);
    auto p = parseCommandLine(args);
    auto* e = std::get_if<CommandLineError>(&p);
    // Fatal, so that a line wrongly accepted ends the test here and e is not read while null.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->exitCode, 2);
    EXPECT_EQ(e->message.toStdString(), GetParam().message);
}

// Rows that differ by little mark where a rule lies. -help-all with one dash is still read as one
// long name. 4294967296 is 2^32 and 0x1FFFFFFFF needs 33 bits, so neither fits a word and both are
// invalid numbers, not bad colour indices. A newline in a value is shown as \x0a, which keeps the
// message on one line. A side of 8193 is refused only because the file is a PNG, with .PNG counted
// as one; the limit common to both formats is 16384.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    testing::Values(
        ErrorCase{{"--bogus"}, "barhost: Unknown option 'bogus'."},
        ErrorCase{{"--help-all"}, "barhost: Unknown option 'help-all'."},
        ErrorCase{{"--tty", "-help-all"}, "barhost: Unknown option 'help-all'."},
        ErrorCase{{"snapshot", "--help-all", "-o", "a.png"}, "barhost: Unknown option 'help-all'."},
        ErrorCase{{"extra"}, "barhost: unexpected argument 'extra'"},
        ErrorCase{{"--platform", "mir"},
                  "barhost: invalid value --platform 'mir': want x11 or wayland"},
        ErrorCase{{"snapshot", "--nope", "-o", "a.png"}, "barhost: Unknown option 'nope'."},
        ErrorCase{{"snapshot"}, "barhost: snapshot needs -o FILE.png|FILE.svg"},
        ErrorCase{{"snapshot", "-o", "a.jpg"}, "barhost: output 'a.jpg' must end in .png or .svg"},
        ErrorCase{{"snapshot", "--size", "0x60", "-o", "a.png"},
                  "barhost: invalid size --size '0x60': want WxH, each side 1..16384"},
        ErrorCase{{"snapshot", "--size", "16385x1", "-o", "a.png"},
                  "barhost: invalid size --size '16385x1': want WxH, each side 1..16384"},
        ErrorCase{{"snapshot", "--size", "40", "-o", "a.png"},
                  "barhost: invalid size --size '40': want WxH, each side 1..16384"},
        ErrorCase{{"snapshot", "--at", "2024-02-30T00:00:00", "-o", "a.png"},
                  "barhost: invalid date --at '2024-02-30T00:00:00': want YYYY-MM-DDTHH:MM:SS, "
                  "then Z or an offset such as +09:00 for a moment outside this zone"},
        ErrorCase{{"snapshot", "--at", "2024-05-07 09:41:37", "-o", "a.png"},
                  "barhost: invalid date --at '2024-05-07 09:41:37': want YYYY-MM-DDTHH:MM:SS, "
                  "then Z or an offset such as +09:00 for a moment outside this zone"},
        ErrorCase{{"snapshot", "--at", "2024-05-07T24:00:00", "-o", "a.png"},
                  "barhost: invalid date --at '2024-05-07T24:00:00': want YYYY-MM-DDTHH:MM:SS, "
                  "then Z or an offset such as +09:00 for a moment outside this zone"},
        ErrorCase{{"snapshot", "--zone", "Mars/Olympus", "-o", "a.png"},
                  "barhost: unknown time zone --zone 'Mars/Olympus': want a name of the system's "
                  "zone data such as Europe/Berlin or America/New_York"},
        ErrorCase{{"snapshot", "--zone", "../../etc/passwd", "-o", "a.png"},
                  "barhost: unknown time zone --zone '../../etc/passwd': want a name of the "
                  "system's zone data such as Europe/Berlin or America/New_York"},
        ErrorCase{{"--autostart", "maybe"},
                  "barhost: invalid value --autostart 'maybe': want on or off"},
        ErrorCase{{"snapshot", "--type", "abc", "-o", "a.png"},
                  "barhost: invalid number --type 'abc'"},
        ErrorCase{{"snapshot", "--back", "4294967296", "-o", "a.png"},
                  "barhost: invalid number --back '4294967296'"},
        ErrorCase{{"snapshot", "--appearance", "0x1FFFFFFFF", "-o", "a.png"},
                  "barhost: invalid number --appearance '0x1FFFFFFFF'"},
        ErrorCase{{"snapshot", "--uptime-ms", "-5", "-o", "a.png"},
                  "barhost: invalid number --uptime-ms '-5'"},
        ErrorCase{{"snapshot", "--size"}, "barhost: Missing value after '--size'."},
        ErrorCase{{"snapshot", "--scale", "1\n2", "-o", "a.png"},
                  "barhost: invalid number --scale '1\\x0a2'"},
        ErrorCase{{"two\nlines"}, "barhost: unexpected argument 'two\\x0alines'"},
        ErrorCase{{"snapshot", "--size", "16384x16384", "-o", "a.png"},
                  "barhost: invalid size --size '16384x16384' for a PNG: want each side 1..8192 "
                  "(an SVG takes up to 16384)"},
        ErrorCase{{"snapshot", "--size", "10x8193", "-o", "a.PNG"},
                  "barhost: invalid size --size '10x8193' for a PNG: want each side 1..8192 "
                  "(an SVG takes up to 16384)"}),
    testnames::caseName);

// A colour index is one of the colour table's, -2 white .. 15 pale grey: a
// window filled with any other is left unpainted. Decimal is read as written,
// hex as the word's 32 bits (0xFFFFFFFE is -2).
struct ColourCase {
    // The option's name without its dashes, "back" or "fore"; the test adds them and also uses the
    // name to choose which field to look at.
    const char* option;
    const char* text;
    std::optional<LONG> index; // nullopt: refused
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.option << ' ' << c.text;
}

class ColourTable : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourTable, TakesOnlyTheTablesIndices) {
    const ColourCase& c = GetParam();
    const QString option = QStringLiteral("--") + c.option;
    auto p = parseCommandLine(QStringList{"barhost", "snapshot", option, c.text, "-o", "a.png"});
    // A row with an index must parse and give that value; a row without one must be refused, and
    // the rest of the body checks the message.
    if (c.index) {
        const ClockSettings& w = ok(p).snapshot.words.values;
        EXPECT_EQ(QString(c.option) == "back" ? w.backColor : w.foreColor, *c.index);
        return;
    }
    auto* e = std::get_if<CommandLineError>(&p);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->exitCode, 2);
    EXPECT_EQ(e->message.toStdString(), "barhost: invalid colour index " + option.toStdString() +
                                            " '" + c.text + "': want -2..15");
}

// Decimal and hex part ways at the top of the range: 0xFFFFFFFE is the bits of -2 and is taken,
// while decimal 4294967295 stays that number and is refused, though as hex the same bits would be
// -1. 0xFFFFFFFD is -3, one below the table, and 0x10 is 16, one above it. A plus sign is allowed:
// +7 is 7.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourTable,
    testing::Values(
        ColourCase{"back", "-2", -2}, ColourCase{"back", "15", 15}, ColourCase{"back", "0", 0},
        ColourCase{"back", "+7", 7}, ColourCase{"back", "0xF", 15},
        ColourCase{"back", "0xFFFFFFFE", -2}, ColourCase{"back", "-3", std::nullopt},
        ColourCase{"back", "16", std::nullopt}, ColourCase{"back", "99", std::nullopt},
        ColourCase{"back", "0x10", std::nullopt}, ColourCase{"back", "0xFFFFFFFD", std::nullopt},
        ColourCase{"back", "-2147483648", std::nullopt},
        ColourCase{"back", "2147483647", std::nullopt},
        ColourCase{"back", "4294967295", std::nullopt}, ColourCase{"fore", "-2", -2},
        ColourCase{"fore", "15", 15}, ColourCase{"fore", "-3", std::nullopt},
        ColourCase{"fore", "16", std::nullopt}, ColourCase{"fore", "-100", std::nullopt},
        ColourCase{"fore", "4294967295", std::nullopt}),
    testnames::byPrint);

TEST(CommandLine, TheLargestPngAndSvg) {
    // Each format at exactly its largest side; the error table above has the first height too
    // large for a PNG, 8193.
    auto png = parseCommandLine(argv({"snapshot", "--size", "8192x8192", "-o", "a.png"}));
    EXPECT_EQ(ok(png).snapshot.width, 8192);
    auto svg = parseCommandLine(argv({"snapshot", "--size", "16384x16384", "-o", "a.svg"}));
    EXPECT_EQ(ok(svg).snapshot.height, 16384);
}

// w and h are compared only when ok is true; the refused rows fill them with zeros that nobody
// reads.
struct SizeCase {
    const char* text;
    bool ok;
    LONG w, h;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << testnames::quoted(c.text);
}

class SizeTable : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeTable, Parses) {
    // -7 can't come from a successful parse, whose sides are 1 or more, so finding it afterwards
    // proves that nothing was written.
    LONG w = -7, h = -7;
    EXPECT_EQ(parseSize(GetParam().text, &w, &h), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(w, GetParam().w);
        EXPECT_EQ(h, GetParam().h);
    } else {
        EXPECT_EQ(w, -7); // untouched on failure
    }
}

// The separator is a small x only, and nothing may follow the second number. Leading zeros are
// dropped and do not mean octal: 0010x05 is 10 by 5.
INSTANTIATE_TEST_SUITE_P(
    Table, SizeTable,
    testing::Values(SizeCase{"1x1", true, 1, 1}, SizeCase{"16384x16384", true, 16384, 16384},
                    SizeCase{"16385x10", false, 0, 0}, SizeCase{"10x0", false, 0, 0},
                    SizeCase{"-1x5", false, 0, 0}, SizeCase{"10X5", false, 0, 0},
                    SizeCase{"10x5x", false, 0, 0}, SizeCase{"0010x05", true, 10, 5}),
    testnames::byField(&SizeCase::text));

TEST(DateTime, LeapDayAndEdges) {
    // 2024 is a leap year and 2023 is not, so the same day passes once and fails once. Year 0 is
    // refused, as are minute 60 and second 60, so there is no room for a leap second. 9999 is the
    // last year four digits can write.
    EXPECT_TRUE(parseAt("2024-02-29T23:59:59"));
    EXPECT_FALSE(parseAt("2023-02-29T00:00:00"));
    EXPECT_FALSE(parseAt("0000-01-01T00:00:00"));
    EXPECT_FALSE(parseAt("2024-01-01T00:60:00"));
    EXPECT_FALSE(parseAt("2024-01-01T00:00:60"));
    auto at = parseAt("9999-12-31T00:00:00");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->local.year, 9999);
}

// offsetS is in seconds, positive east of UTC, and empty when the text names no offset. ok comes
// last with a default of true, so only refused rows spell it out.
struct AtCase {
    const char* text;
    std::optional<LONG> offsetS; // when it parses
    bool ok = true;
};

void PrintTo(const AtCase& c, std::ostream* os) {
    *os << c.text;
}

class AtTable : public testing::TestWithParam<AtCase> {};

TEST_P(AtTable, ReadsTheOffset) {
    auto at = parseAt(GetParam().text);
    ASSERT_EQ(at.has_value(), GetParam().ok);
    // A refused text has been checked in full by now, and the lines below would read an empty
    // optional.
    if (!at) return;
    EXPECT_EQ(at->offsetS, GetParam().offsetS);
    // The clock time stays as written whatever the offset: 09:41 with +09:00 is still 9 and 41
    // here. parseAt only records the offset and leaves the conversion to its user.
    EXPECT_EQ(at->local.hours, 9);
    EXPECT_EQ(at->local.minutes, 41);
}

// The sign covers hours and minutes together: -03:30 is -(10800 + 1800) = -12600, not -10800 +
// 1800. The minutes may follow without a colon (+0545 is 18000 + 2700 = 20700) or be left out
// (-05). Z and +00:00 both give 0. Refused are a small z, a single digit, a colon with nothing
// after it, hour 24, minute 60, a space before the offset and a second Z.
INSTANTIATE_TEST_SUITE_P(Table, AtTable,
                         testing::Values(AtCase{"2024-05-07T09:41:37", std::nullopt},
                                         AtCase{"2024-05-07T09:41:37Z", 0},
                                         AtCase{"2024-05-07T09:41:37+09:00", 9 * 3600},
                                         AtCase{"2024-05-07T09:41:37-03:30", -(3 * 3600 + 1800)},
                                         AtCase{"2024-05-07T09:41:37+0545", 5 * 3600 + 45 * 60},
                                         AtCase{"2024-05-07T09:41:37-05", -5 * 3600},
                                         AtCase{"2024-05-07T09:41:37+00:00", 0},
                                         AtCase{"2024-05-07T09:41:37z", std::nullopt, false},
                                         AtCase{"2024-05-07T09:41:37+9", std::nullopt, false},
                                         AtCase{"2024-05-07T09:41:37+09:", std::nullopt, false},
                                         AtCase{"2024-05-07T09:41:37+24:00", std::nullopt, false},
                                         AtCase{"2024-05-07T09:41:37+09:60", std::nullopt, false},
                                         AtCase{"2024-05-07T09:41:37 +09:00", std::nullopt, false},
                                         AtCase{"2024-05-07T09:41:37ZZ", std::nullopt, false}),
                         testnames::byField(&AtCase::text));

TEST(CommandLine, SnapshotZoneAndMoment) {
    auto p = parseCommandLine(
        argv({"snapshot", "--zone", "asia/tokyo", "--at", "2024-05-07T14:41:37Z", "-o", "a.png"}));
    const CommandLine& c = ok(p);
    EXPECT_EQ(c.snapshot.zone, "Asia/Tokyo"); // as the zone data spells it
    ASSERT_TRUE(c.snapshot.at);
    EXPECT_EQ(c.snapshot.at->offsetS, 0);
    // An empty name is accepted and leaves the zone as if the option had not been given, where an
    // unknown name is an error.
    auto empty = parseCommandLine(argv({"snapshot", "--zone", "", "-o", "a.png"}));
    EXPECT_TRUE(ok(empty).snapshot.zone.isEmpty()); // the system's
}

// Only the words given are marked: the others stay the plug-in's.
TEST(CommandLine, SnapshotMarksTheWordsGiven) {
    auto p = parseCommandLine(argv({"snapshot", "--back", "2", "--fore", "-2", "-o", "a.png"}));
    const CommandLine& c = ok(p);
    // One bit for each word given: 0x02 and 0x04 for the two colours, and no bit for the five
    // words left out.
    EXPECT_EQ(c.snapshot.words.given, 0x06u);
    // Plays the part of the plug-in's settings. Its colours, 15 and -1, differ from the 2 and -2
    // on the line, so a word that was not copied shows up.
    alignas(4) ClockSettings block{CLOCKTYPE_CLOCK, 15, -1, 100, 1, 1, 0x3F};
    applyGivenWords(c.snapshot.words, block);
    EXPECT_EQ(block.displayType, 1);
    EXPECT_EQ(block.backColor, 2);
    EXPECT_EQ(block.foreColor, -2);
    EXPECT_EQ(block.scalePercent, 100);
    EXPECT_EQ(block.appearance, 0x3Fu);
}

// want is the whole block after the given words are laid over the defaults, so each row also says
// which words must stay as they were.
struct WordsCase {
    const char* name;
    std::vector<const char*> args;
    ClockSettings want; // over the plug-in's defaults
};

void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.name;
}

class GivenWordsTable : public testing::TestWithParam<WordsCase> {};

TEST_P(GivenWordsTable, WinOverTheDefaults) {
    QStringList args{"barhost", "snapshot"};
    for (const char* a : GetParam().args)
        args << a;
    // Added for every row, since a snapshot without an output is refused before its words could be
    // looked at.
    args << "-o"
         << "a.svg";
    auto p = parseCommandLine(args);
    // The same defaults the rows of the table are written against; a change here means changing
    // want in each row.
    alignas(4) ClockSettings block{CLOCKTYPE_CLOCK, 15, -1, 100, 1, 1, 0x3F};
    applyGivenWords(ok(p).snapshot.words, block);
    // Compares the block byte for byte, so a stray write to a word the row never mentions fails
    // too; the fields are printed because memcmp alone wouldn't tell which one differs.
    EXPECT_EQ(std::memcmp(&block, &GetParam().want, sizeof block), 0)
        << block.displayType << " " << block.backColor << " " << block.foreColor << " "
        << block.scalePercent << " " << block.hAlign << " " << block.vAlign << " "
        << block.appearance;
}

// What 0 means depends on the word: for --type and --scale it leaves the plug-in's value (1 and
// 100), while for --appearance and --back it is a value like any other and replaces 0x3F and 15.
// In the last row -5 for the scale and 7 for the vertical alignment arrive unchanged, so neither
// is brought into a range on the way.
INSTANTIATE_TEST_SUITE_P(
    Table, GivenWordsTable,
    testing::Values(
        WordsCase{"none", {}, {1, 15, -1, 100, 1, 1, 0x3F}},
        WordsCase{"uptime alone", {"--type", "2"}, {2, 15, -1, 100, 1, 1, 0x3F}},
        WordsCase{"type 0 is the plug-in's", {"--type", "0"}, {1, 15, -1, 100, 1, 1, 0x3F}},
        WordsCase{"scale 0 is the plug-in's", {"--scale", "0"}, {1, 15, -1, 100, 1, 1, 0x3F}},
        WordsCase{"appearance 0 is taken", {"--appearance", "0"}, {1, 15, -1, 100, 1, 1, 0}},
        WordsCase{"colour 0 is taken", {"--back", "0"}, {1, 0, -1, 100, 1, 1, 0x3F}},
        WordsCase{"every word",
                  {"--type", "3", "--back", "1", "--fore", "2", "--scale", "-5", "--halign", "3",
                   "--valign", "7", "--appearance", "0x18"},
                  {3, 1, 2, -5, 3, 7, 0x18}}),
    testnames::caseName);

} // namespace
