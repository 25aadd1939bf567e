// The snapshot command end to end: the real program, the real plug-in, the
// offscreen platform. Pixels and recorded outlines of worked cases, and every
// error with its message and exit status.
#include "support/case_names.h"
#include "support/qt_printers.h"
#include "support/run_program.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <regex>
#include <unistd.h>

namespace {

const std::string kBarhost = BARHOST_PATH;
const std::string kPlugin = SEGCLOCK_PATH;

// The parts of an SVG that the tests look at: the opening svg tag and its shapes, split by kind.
// The order between a rect and a path is lost.
struct Svg {
    std::string head;
    std::vector<std::string> rects;
    std::vector<std::string> paths; // whole elements, in drawing order
};

Svg parseSvg(const std::string& text) {
    Svg svg;
    std::smatch m;
    if (std::regex_search(text, m, std::regex("<svg[^>]*>"))) svg.head = m.str();
    // Matches self-closing elements that have at least one attribute. A shape written with a
    // separate end tag would not be counted. Being static, the pattern is compiled once.
    static const std::regex element("<(rect|path) [^>]*/>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element);
         it != std::sregex_iterator(); ++it)
        ((*it)[1] == "rect" ? svg.rects : svg.paths).push_back(it->str());
    return svg;
}

// Each test gets its own fixture object and so its own temporary folder, which QTemporaryDir
// removes afterwards. File names can therefore repeat between tests without clashing.
class Snapshot : public testing::Test {
  protected:
    // Runs the snapshot command with the real plug-in and then the caller's words. TZ=UTC fixes
    // the system zone, so an --at without an offset means the same moment on every machine.
    ProgramResult snap(std::vector<std::string> args) {
        std::vector<std::string> all{"snapshot", "--plugin", kPlugin};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(kBarhost, all, {"TZ=UTC"});
    }
    std::string out(const char* name) { return dir_.filePath(name).toStdString(); }
    QTemporaryDir dir_;
};

// 120x40, hour and minute, scale 50, centred both ways, 09:41:37: glyphs 0 at
// 30, 9 at 44, the colon at 54, 4 at 64, 1 at 78.
const std::vector<std::string> kWorked = {
    "--size",       "120x40", "--at",     "2024-05-07T09:41:37",
    "--type",       "1",      "--back",   "15",
    "--fore",       "-1",     "--scale",  "50",
    "--halign",     "2",      "--valign", "2",
    "--appearance", "0x18"};

// With neither a display nor a terminal the bar leaves one picture of its
// first clock in the current folder, drawn offscreen, and says where.
TEST_F(Snapshot, NoDisplayNoTerminalLeavesOnePicture) {
    // exec replaces the shell with the program, so the exit status and output are the program's
    // own. The cd matters because the picture lands in the current folder, and --config points
    // into the same empty folder to keep a user's settings out.
    const std::string cd = "cd '" + dir_.path().toStdString() + "' && exec '" + kBarhost +
                           "' --plugin '" + kPlugin + "' --config '" + out("bar.conf") + "'";
    ProgramResult r = runProgram("/bin/sh", {"-c", cd},
                                 {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "TZ=UTC"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "barhost: no display and no terminal: the clock is in barhost.png\n");
    QImage image(QString::fromStdString(out("barhost.png")));
    ASSERT_EQ(image.size(), QSize(400, 60));
    // The mask drops the alpha byte, so the colour alone is compared.
    EXPECT_EQ(image.pixel(399, 0) & 0xFFFFFFu, 0xCCCCCCu) << "the plug-in's pale grey";
}

TEST_F(Snapshot, SvgOfTheWorkedCase) {
    auto args = kWorked;
    // kWorked is copied first, since other tests start from the same words.
    args.insert(args.end(), {"-o", out("a.svg")});
    ProgramResult r = snap(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string text = readWholeFile(out("a.svg"));
    Svg svg = parseSvg(text);
    EXPECT_NE(svg.head.find("width=\"120\" height=\"40\" viewBox=\"0 0 120 40\""),
              std::string::npos)
        << svg.head;
    // The matrix maps y to 40 - y, so the shapes inside the group are given from the lower-left
    // corner, with y growing upwards.
    EXPECT_NE(text.find("<g transform=\"matrix(1 0 0 -1 0 40)\">"), std::string::npos);
    ASSERT_EQ(svg.rects.size(), 1u) << text;
    // One rect, as large as the picture, is the background; every segment is a path.
    EXPECT_EQ(svg.rects[0], "<rect x=\"0\" y=\"0\" width=\"120\" height=\"40\" fill=\"#cccccc\"/>");
    // 0 and 9 have six segments, the colon two dots, 4 four segments, 1 two.
    ASSERT_EQ(svg.paths.size(), 20u) << text;
    // The 0 and the 9 take paths 0 to 11, so index 12 is the first dot of the colon. Its
    // coordinates are those before the flip, near the bottom of the picture.
    EXPECT_EQ(svg.paths[12], "<path fill=\"#000000\" fill-rule=\"evenodd\" d=\"M 58 13 L 59 14 "
                             "L 59 15 L 58 16 L 57 15 L 57 14 L 58 13 Z\"/>")
        << text;
}

TEST_F(Snapshot, TheColonBlinksWithTheSecond) {
    auto args = kWorked;
    // Index 3 is the value after --at. Second 38 is even, where the worked case has the odd 37.
    args[3] = "2024-05-07T09:41:38";
    args.insert(args.end(), {"-o", out("b.svg")});
    ProgramResult r = snap(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string text = readWholeFile(out("b.svg"));
    // The two dots are gone and the digits stay: 20 - 2 = 18.
    EXPECT_EQ(parseSvg(text).paths.size(), 18u) << text;
    EXPECT_EQ(text.find("M 58 13 L 59 14"), std::string::npos);
}

TEST_F(Snapshot, PngPixelsOfTheWorkedCase) {
    struct Case {
        const char* at;
        QRgb colonDot; // the colon's lower dot, (58, 14) up from the lower-left corner
    };
    // The same pixel is read in an odd and an even second, so the dot has to appear and also to
    // vanish.
    for (Case c : {Case{"2024-05-07T09:41:37", qRgb(0, 0, 0)},
                   Case{"2024-05-07T09:41:38", qRgb(0xcc, 0xcc, 0xcc)}}) {
        auto args = kWorked;
        args[3] = c.at;
        args.insert(args.end(), {"-o", out("a.png")});
        ProgramResult r = snap(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        QImage img(QString::fromStdString(out("a.png")));
        ASSERT_EQ(img.size(), QSize(120, 40));
        // QImage counts rows from the top: height 14 from the bottom of a picture 40 high is row
        // 39 - 14 = 25.
        EXPECT_EQ(img.pixel(58, 39 - 14), c.colonDot) << c.at;
        EXPECT_EQ(img.pixel(0, 0), qRgb(0xcc, 0xcc, 0xcc));
        EXPECT_EQ(img.pixel(119, 39), qRgb(0xcc, 0xcc, 0xcc));
        // The first glyph starts at x 30, so x 20 must still be background.
        EXPECT_EQ(img.pixel(20, 20), qRgb(0xcc, 0xcc, 0xcc)); // left of the row
    }
}

TEST_F(Snapshot, DefaultsAre400x60AndTypeZeroTakesThePluginDefaults) {
    // No size, type or colour is given, so all of them come from the defaults.
    ProgramResult r = snap({"--at", "2024-05-07T09:41:37", "-o", out("d.png")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    QImage img(QString::fromStdString(out("d.png")));
    ASSERT_EQ(img.size(), QSize(400, 60));
    EXPECT_EQ(img.pixel(399, 0), qRgb(0xcc, 0xcc, 0xcc)); // palegray background
    // The all-fields row fills the width: black segments somewhere in every tenth.
    for (int x0 = 0; x0 < 390; x0 += 40) {
        // x0 runs from 0 to 360 in steps of 40, which makes ten strips. The last one ends at
        // column 399, so no pixel outside the image is read.
        bool black = false;
        for (int x = x0; x < x0 + 40; ++x)
            for (int y = 0; y < 60; ++y)
                black |= img.pixel(x, y) == qRgb(0, 0, 0);
        EXPECT_TRUE(black) << "no segment between x " << x0 << " and " << x0 + 40;
    }
}

TEST_F(Snapshot, UptimeIsTakenModulo2To32) {
    // 50x50, seconds only, right and top: second 37 is 3 at 0 and 7 at 29 (eight segments).
    std::vector<std::string> base = {"--size",   "50x50", "--type",       "2",   "--back",   "15",
                                     "--fore",   "-1",    "--scale",      "100", "--halign", "3",
                                     "--valign", "3",     "--appearance", "0x20"};
    // Two copies that differ in the uptime and the output name, so any difference between the
    // pictures comes from the uptime.
    auto a = base, b = base;
    a.insert(a.end(), {"--uptime-ms", "37000", "-o", out("u1.svg")});
    // 4294967296 + 37000 = 4295004296, which leaves 37000 ms, or second 37, after the wrap.
    b.insert(b.end(), {"--uptime-ms", "4295004296", "-o", out("u2.svg")}); // 2^32 + 37000
    ASSERT_EQ(snap(a).exitCode, 0);
    ASSERT_EQ(snap(b).exitCode, 0);
    std::string first = readWholeFile(out("u1.svg"));
    // Five segments for the 3 and three for the 7. The count shows that digits were drawn, as two
    // empty pictures would also be equal.
    EXPECT_EQ(parseSvg(first).paths.size(), 8u) << first;
    EXPECT_EQ(first, readWholeFile(out("u2.svg")));
}

struct ErrorCase {
    const char* what;
    std::vector<std::string> args;
    int exitCode;
    std::string err; // exact, or a prefix when it ends in '*'
};

// GoogleTest finds this overload by the argument's type and prints a failing case as its command
// line instead of raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    for (const std::string& a : c.args)
        *os << a << ' ';
}

// Takes its temporary folder from Snapshot and its cases from the table below.
class SnapshotErrors : public Snapshot, public testing::WithParamInterface<ErrorCase> {};

TEST_P(SnapshotErrors, OneLineAndTheStatus) {
    const ErrorCase& c = GetParam();
    // Calls the program directly instead of through snap(), because each case brings its whole
    // command line, with or without a --plugin of its own.
    ProgramResult r = runProgram(kBarhost, c.args, {"TZ=UTC"});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // One newline in all of stderr: the message is a single line, with no usage text or library
    // warning around it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // With a trailing '*', both texts are cut to the length before it, so the loader's own wording
    // may vary. A shorter stderr is no problem, since substr stops at the end.
    if (!c.err.empty() && c.err.back() == '*')
        EXPECT_EQ(r.err.substr(0, c.err.size() - 1), c.err.substr(0, c.err.size() - 1)) << r.err;
    else
        EXPECT_EQ(r.err, c.err + "\n");
}

// Words that cannot be used and outputs that cannot be written end with status 2, a plug-in that
// cannot be loaded with 1. The two size cases lie just outside the range, a side of 0 and one of
// 16385. Most rows name /tmp/x.png, but each must fail before a picture is written there.
INSTANTIATE_TEST_SUITE_P(
    Table, SnapshotErrors,
    testing::Values(
        ErrorCase{"SizeZero",
                  {"snapshot", "--size", "0x10", "-o", "/tmp/x.png"},
                  2,
                  "barhost: invalid size --size '0x10': want WxH, each side 1..16384"},
        ErrorCase{"SizePastTheLargest",
                  {"snapshot", "--size", "16385x10", "-o", "/tmp/x.png"},
                  2,
                  "barhost: invalid size --size '16385x10': want WxH, each side 1..16384"},
        ErrorCase{"ScaleNotANumber",
                  {"snapshot", "--scale", "12x", "-o", "/tmp/x.png"},
                  2,
                  "barhost: invalid number --scale '12x'"},
        ErrorCase{"MonthThirteen",
                  {"snapshot", "--at", "2024-13-01T00:00:00", "-o", "/tmp/x.png"},
                  2,
                  "barhost: invalid date --at '2024-13-01T00:00:00': want YYYY-MM-DDTHH:MM:SS, "
                  "then Z or an offset such as +09:00 for a moment outside this zone"},
        ErrorCase{"UnknownZone",
                  {"snapshot", "--zone", "Mars/Olympus", "-o", "/tmp/x.png"},
                  2,
                  "barhost: unknown time zone --zone 'Mars/Olympus': want a name of the system's "
                  "zone data such as Europe/Berlin or America/New_York"},
        ErrorCase{"ACityIsNoZoneName",
                  {"snapshot", "--zone", "Tokyo", "-o", "/tmp/x.png"},
                  2,
                  "barhost: unknown time zone --zone 'Tokyo': want a name of the system's "
                  "zone data such as Europe/Berlin or America/New_York; nearest: Asia/Tokyo"},
        ErrorCase{"AWordIsNoZoneName",
                  {"snapshot", "--zone", "Foo", "-o", "/tmp/x.png"},
                  2,
                  "barhost: unknown time zone --zone 'Foo': want a name of the system's "
                  "zone data such as Europe/Berlin or America/New_York"},
        ErrorCase{"ZoneAsAPath",
                  {"snapshot", "--zone", "/etc/localtime", "-o", "/tmp/x.png"},
                  2,
                  "barhost: unknown time zone --zone '/etc/localtime': want a name of the "
                  "system's zone data such as Europe/Berlin or America/New_York"},
        ErrorCase{"UnknownOption",
                  {"snapshot", "--colour", "1", "-o", "/tmp/x.png"},
                  2,
                  "barhost: Unknown option 'colour'."},
        ErrorCase{"PngInAMissingFolder",
                  {"snapshot", "--plugin", SEGCLOCK_PATH, "-o", "/nonexistent-dir/x.png"},
                  2,
                  "barhost: cannot write output '/nonexistent-dir/x.png': No such file or "
                  "directory"},
        ErrorCase{"SvgInAMissingFolder",
                  {"snapshot", "--plugin", SEGCLOCK_PATH, "-o", "/nonexistent-dir/x.svg"},
                  2,
                  "barhost: cannot write output '/nonexistent-dir/x.svg': No such file or "
                  "directory"},
        ErrorCase{"MissingPlugin",
                  {"snapshot", "--plugin", "/nonexistent/libclock.so", "-o", "/tmp/x.png"},
                  1,
                  "barhost: cannot load plug-in /nonexistent/libclock.so: *"},
        ErrorCase{"PluginNotALibrary",
                  {"snapshot", "--plugin", "/etc/passwd", "-o", "/tmp/x.png"},
                  1,
                  "barhost: cannot load plug-in /etc/passwd: *"}),
    testnames::caseName);

// Every write is checked: a full disk is a failure, not a picture.
TEST_F(Snapshot, AFullDiskIsReportedForBothKinds) {
    for (const char* name : {"full.png", "full.svg"}) {
        // On Linux, /dev/full fails every write with "No space left on device". The link gives it
        // a name ending in .png or .svg, so both writers can be tried on it.
        ASSERT_EQ(::symlink("/dev/full", out(name).c_str()), 0);
        ProgramResult r = snap({"--at", "2024-05-07T09:41:37", "-o", out(name)});
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_EQ(r.err,
                  "barhost: cannot write output '" + out(name) + "': No space left on device\n");
    }
}

// A PNG holds the pixels of a window up to 8192 a side: the largest is drawn
// whole, anything larger is refused before anything is drawn.
TEST_F(Snapshot, ThePictureIsDrawnWholeOrNotAtAll) {
    // 8192 is the largest side a PNG may have; a height of 3 keeps the picture small in memory.
    ProgramResult wide =
        snap({"--size", "8192x3", "--type", "1", "--back", "1", "-o", out("w.png")});
    ASSERT_EQ(wide.exitCode, 0) << wide.err;
    QImage img(QString::fromStdString(out("w.png")));
    ASSERT_EQ(img.size(), QSize(8192, 3));
    // The last column shows that the drawing was not cut off before the right edge.
    EXPECT_EQ(img.pixel(8191, 0), qRgb(0, 0, 0xff)) << "blue to the last column";
    // 16384 passes the general size check, so this refusal is the PNG's own lower limit, as its
    // message says.
    ProgramResult big = snap({"--size", "16384x16384", "-o", out("big.png")});
    EXPECT_EQ(big.exitCode, 2);
    EXPECT_EQ(big.err, "barhost: invalid size --size '16384x16384' for a PNG: want each side "
                       "1..8192 (an SVG takes up to 16384)\n");
    // The refusal must not leave an empty or partial file behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out("big.png"))));
    // The same size is accepted as an SVG, which stores outlines and not pixels.
    ProgramResult svg = snap({"--size", "16384x16384", "-o", out("big.svg")});
    ASSERT_EQ(svg.exitCode, 0) << svg.err;
    EXPECT_NE(parseSvg(readWholeFile(out("big.svg"))).head.find("width=\"16384\" height=\"16384\""),
              std::string::npos);
}

// One moment in two zones: each picture is the one of that zone's local time.
TEST_F(Snapshot, ZonesShowTheirOwnLocalTime) {
    // Pairs a moment, given with its offset, with the local time that its picture must show. The
    // second is drawn under TZ=UTC without --zone, so it needs no zone conversion.
    struct Case {
        std::vector<std::string> moment; // --at and --zone
        std::string sameAs;              // --at of the same picture, read in UTC
    };
    // The first four rows are one moment. Kathmandu is 5:45 ahead of UTC, so 14:41 becomes 20:26;
    // Chatham is 12:45 ahead in May, so it becomes 03:26 on the next day. The fifth row has no
    // --zone and shows the system's zone, here UTC: 23:41 less nine hours is 14:41. The last gives
    // its offset without a colon: 09:11 plus 5:30 is 14:41.
    const Case cases[] = {
        {{"--at", "2024-05-07T14:41:37Z", "--zone", "Asia/Tokyo"}, "2024-05-07T23:41:37"},
        {{"--at", "2024-05-07T14:41:37Z", "--zone", "America/New_York"}, "2024-05-07T10:41:37"},
        {{"--at", "2024-05-07T14:41:37Z", "--zone", "Asia/Kathmandu"}, "2024-05-07T20:26:37"},
        {{"--at", "2024-05-07T14:41:37Z", "--zone", "Pacific/Chatham"}, "2024-05-08T03:26:37"},
        {{"--at", "2024-05-07T23:41:37+09:00"}, "2024-05-07T14:41:37"},
        {{"--at", "2024-05-07T09:11:37-0530", "--zone", "UTC"}, "2024-05-07T14:41:37"},
    };
    std::vector<std::string> pictures;
    for (const Case& c : cases) {
        // 0x3F shows every field from day to second, so a wrong date is caught as well as a wrong
        // hour.
        std::vector<std::string> words = {"--size", "200x30", "--appearance", "0x3F"};
        auto zoned = words, plain = words;
        zoned.insert(zoned.end(), c.moment.begin(), c.moment.end());
        zoned.insert(zoned.end(), {"-o", out("zoned.svg")});
        plain.insert(plain.end(), {"--at", c.sameAs, "-o", out("plain.svg")});
        ProgramResult z = snap(zoned);
        ASSERT_EQ(z.exitCode, 0) << z.err;
        ASSERT_EQ(snap(plain).exitCode, 0);
        const std::string picture = readWholeFile(out("zoned.svg"));
        // Whole files are compared, which needs the SVG output to be the same for the same input.
        EXPECT_EQ(picture, readWholeFile(out("plain.svg"))) << c.sameAs;
        pictures.push_back(picture);
    }
    // Guards against a picture that ignores the time, for which all the comparisons above would
    // hold too.
    EXPECT_NE(pictures[0], pictures[1]) << "the two zones' pictures differ";
}

// A local --at is read in the system's zone; a time that it skips is refused.
TEST_F(Snapshot, LocalAtIsTheSystemsZone) {
    // Runs the program directly because snap() would force TZ=UTC. Kolkata is 5:30 ahead, so
    // 20:11:37 there is 14:41:37 UTC. --zone UTC sets the zone shown and must not change how --at
    // is read.
    ProgramResult here = runProgram(kBarhost,
                                    {"snapshot", "--plugin", kPlugin, "--at", "2024-05-07T20:11:37",
                                     "--zone", "UTC", "--size", "200x30", "-o", out("k.svg")},
                                    {"TZ=Asia/Kolkata"});
    ASSERT_EQ(here.exitCode, 0) << here.err;
    ASSERT_EQ(
        snap({"--at", "2024-05-07T14:41:37", "--size", "200x30", "-o", out("u.svg")}).exitCode, 0);
    EXPECT_EQ(readWholeFile(out("k.svg")), readWholeFile(out("u.svg")));
    // On that night Berlin's clocks go from 02:00 straight to 03:00, so 02:30 names no moment.
    ProgramResult gap = runProgram(
        kBarhost,
        {"snapshot", "--plugin", kPlugin, "--at", "2024-03-31T02:30:00", "-o", out("g.png")},
        {"TZ=Europe/Berlin"});
    EXPECT_EQ(gap.exitCode, 2);
    // The message names the zone and repeats the time with an offset, +01:00, the one in force
    // before the change.
    EXPECT_EQ(gap.err, "barhost: --at '2024-03-31T02:30:00' is no time of the system's zone "
                       "(Europe/Berlin): its clocks skip it; give the offset meant, such as --at "
                       "2024-03-31T02:30:00+01:00\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out("g.png"))));
}

// The clock starts from the plug-in's defaults and takes the words given.
TEST_F(Snapshot, WordsGivenWinOverTheDefaults) {
    ProgramResult r =
        snap({"--at", "2024-05-07T09:41:37", "--back", "2", "--fore", "-2", "-o", out("w.png")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    QImage img(QString::fromStdString(out("w.png")));
    ASSERT_EQ(img.size(), QSize(400, 60));
    EXPECT_EQ(img.pixel(399, 0), qRgb(0xff, 0, 0)) << "red, as given";
    int white = 0, other = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb p = img.pixel(x, y);
            // Each comparison counts as 0 or 1, so the sums are numbers of pixels.
            white += p == qRgb(0xff, 0xff, 0xff);
            other += p != qRgb(0xff, 0xff, 0xff) && p != qRgb(0xff, 0, 0);
        }
    // The threshold is far below the 24000 pixels of the picture but more than a few stray dots.
    EXPECT_GT(white, 1000) << "white segments, every field shown";
    // Every pixel is exactly red or white: no default colour remains and no edge is blended.
    EXPECT_EQ(other, 0);
}

// --type 2 alone: the uptime in the plug-in's colours, as --type 1 would show the time.
TEST_F(Snapshot, TypeTwoAloneShowsTheUptime) {
    // 273906000 ms are 3 days, 4 hours, 5 minutes and 6 seconds.
    ProgramResult alone =
        snap({"--type", "2", "--uptime-ms", "273906000", "--size", "200x30", "-o", out("a.svg")});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(alone.err, "");
    // The same picture with every setting written out; 63 is 0x3F, all six fields. Equal files
    // mean that --type 2 alone takes these values for the words left out.
    ProgramResult whole =
        snap({"--type",   "2",      "--uptime-ms",  "273906000", "--size", "200x30",    "--back",
              "15",       "--fore", "-1",           "--scale",   "100",    "--halign",  "1",
              "--valign", "1",      "--appearance", "63",        "-o",     out("b.svg")});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const std::string text = readWholeFile(out("a.svg"));
    EXPECT_EQ(text, readWholeFile(out("b.svg")));
    // Equal files could both be empty of digits; more than 30 segments rule that out.
    EXPECT_GT(parseSvg(text).paths.size(), 30u) << text;
}

// The words that lead to a picture without visible digits, and the reason that stderr must give
// for it.
struct EmptyCase {
    std::vector<std::string> words;
    std::string why;
};

void PrintTo(const EmptyCase& c, std::ostream* os) {
    for (const std::string& w : c.words)
        *os << w << ' ';
}

// Shares snap() and the temporary folder with the other tests and adds one run for each EmptyCase.
class NothingDrawn : public Snapshot, public testing::WithParamInterface<EmptyCase> {};

// A picture of the background alone is written, and stderr says why.
TEST_P(NothingDrawn, SaysSoOnStderr) {
    // Both kinds of file must give the same remark.
    for (const char* name : {"e.png", "e.svg"}) {
        auto args = GetParam().words;
        args.insert(args.end(), {"--at", "2024-05-07T09:41:37", "-o", out(name)});
        ProgramResult r = snap(args);
        // An empty picture is a remark and not an error, so the status stays 0 and the file is
        // written.
        EXPECT_EQ(r.exitCode, 0) << name;
        // The comparison is exact, so nothing else may appear on stderr.
        EXPECT_EQ(r.err, "barhost: the picture shows only the background: " + GetParam().why + "\n")
            << name;
        EXPECT_TRUE(QFile::exists(QString::fromStdString(out(name))));
    }
}

// Three causes: a type without digits, an appearance without a known field, and segments in the
// background's colour. 0x40 is the first bit above the six fields, whose sum is 63, and the
// message repeats it in decimal as 64.
INSTANTIATE_TEST_SUITE_P(
    Table, NothingDrawn,
    testing::Values(EmptyCase{{"--type", "3"}, "type 3 shows no digits (1 clock, 2 uptime)"},
                    EmptyCase{{"--type", "7"}, "type 7 shows no digits (1 clock, 2 uptime)"},
                    EmptyCase{{"--appearance", "0x40"},
                              "--appearance 64 shows no field (1 day, 2 month, 4 year, 8 hour, "
                              "16 minute, 32 second)"},
                    EmptyCase{{"--back", "1", "--fore", "1"},
                              "the segments are drawn in the background's colour"}),
    testnames::caseName);

} // namespace
