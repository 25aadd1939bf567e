// The command line on any words: arguments are cut from the input at NUL
// bytes. A line is refused with one line of message and status 2, or gives
// values inside what the options promise.
#include "command_line.h"

#include "pm_setup.h"

namespace {

using namespace barhost;

// Cuts the input at each NUL after a fixed program name. The end of the input closes the last
// word, so empty input still gives one empty argument, and the bytes a, NUL, b give two words. The
// list stops at 64 entries, the program name included.
QStringList words(const std::uint8_t* data, std::size_t size) {
    QStringList out{"barhost"};
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size && out.size() < 64; ++i) {
        // The end is tested first, because data[size] must not be read.
        if (i == size || data[i] == 0) {
            out << QString::fromUtf8(reinterpret_cast<const char*>(data + start),
                                     static_cast<qsizetype>(i - start));
            start = i + 1;
        }
    }
    return out;
}

void checkSnapshot(const SnapshotOptions& s) {
    fuzz::check(s.width >= 1 && s.width <= kMaxSide && s.height >= 1 && s.height <= kMaxSide,
                "a size outside 1..16384");
    // Both kinds keep to kMaxSide; a PNG must also keep to kMaxPngSide.
    fuzz::check(s.svg || (s.width <= kMaxPngSide && s.height <= kMaxPngSide),
                "a PNG larger than its image can hold");
    fuzz::check(s.output.endsWith(s.svg ? ".svg" : ".png", Qt::CaseInsensitive),
                "an output of another kind");
    if (s.at) {
        const DATETIME& t = s.at->local;
        fuzz::check(t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hours <= 23 &&
                        t.minutes <= 59 && t.seconds <= 59 && t.weekday <= 6 && t.hundredths == 0,
                    "a date that is no date");
        // The offset is optional and in seconds, with both bounds excluded: 86399 passes, 86400
        // does not.
        fuzz::check(!s.at->offsetS || (*s.at->offsetS > -24 * 3600 && *s.at->offsetS < 24 * 3600),
                    "an offset of a day or more");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ParsedCommandLine parsed = parseCommandLine(words(data, size));
    // A refusal ends here, so the code below can take the variant to hold a CommandLine.
    if (auto* e = std::get_if<CommandLineError>(&parsed)) {
        fuzz::check(e->exitCode == 2, "a refusal with another status");
        fuzz::check(e->message.startsWith("barhost: "), "a refusal not from barhost");
        fuzz::check(!e->message.contains(QLatin1Char('\n')), "a refusal of more than one line");
        return 0;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    switch (line.command) {
    case Command::Help:
    case Command::Version: fuzz::check(!line.text.isEmpty(), "nothing to print"); break;
    case Command::Snapshot: checkSnapshot(line.snapshot); break;
    // Run has no values checked here; parsing the words without a failure is enough.
    case Command::Run: break;
    }
    return 0;
}
