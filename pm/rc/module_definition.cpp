/*
 * Parses a module definition line by line and packs its exports into a binary table.
 * parseModuleDefinition splits the text and hands each line to one Parser, which fills the
 * caller's ModuleDefinition and remembers between lines whether it is inside the export list. The
 * first error stops the parse and gets its line number there. packExportTable works on the
 * resulting list and keeps its order.
 */
#include "module_definition.h"

#include "byte_writer.h"
#include "export_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <sstream>

namespace pmres {

namespace {

using namespace pm::export_format;

std::string upper(std::string_view s) {
    std::string out(s);
    // std::toupper is undefined for negative values other than EOF, which a plain char may hold;
    // hence the unsigned char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string_view withoutComment(std::string_view line) {
    const std::size_t semicolon = line.find(';');
    return semicolon == std::string_view::npos ? line : line.substr(0, semicolon);
}

std::vector<std::string> words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

bool validName(const std::string& name) {
    // The empty name must be refused first, since the last test reads name[0].
    if (name.empty() || name.size() > kLongestName) return false;
    const auto ok = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return std::all_of(name.begin(), name.end(), ok) &&
           !std::isdigit(static_cast<unsigned char>(name[0]));
}

// "@N" with N in kFirstOrdinal..kLastOrdinal, or 0.
ULONG ordinalOf(const std::string& word) {
    // 0 can serve as the failure value because it is not a valid ordinal.
    if (word.size() < 2 || word[0] != '@') return 0;
    ULONG n = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data() + 1, end, n);
    // The whole word must be a number: "@12" gives 12, while "@12x" stops before the end, "@-1"
    // does not parse as unsigned and "@70000" is out of range; these give 0.
    if (ec != std::errc() || ptr != end || n < kFirstOrdinal || n > kLastOrdinal) return 0;
    return n;
}

class Parser {
  public:
    explicit Parser(ModuleDefinition* out) : out_(out) {}

    // One line; false with *error set.
    bool line(std::string_view raw, std::string* error) {
        const std::vector<std::string> w = words(withoutComment(raw));
        if (w.empty()) return true;
        const std::string keyword = upper(w[0]);
        // Keywords are tried before export lines, so a LIBRARY or DESCRIPTION line ends an export
        // list, and a later EXPORTS resumes it.
        if (keyword == "LIBRARY") return library(w, error);
        // The raw line is passed on, because the words have lost their spacing and anything after
        // a semicolon, which may belong to the quoted text.
        if (keyword == "DESCRIPTION") return description(raw, error);
        if (keyword == "EXPORTS") {
            inExports_ = true;
            return w.size() == 1 || fail(error, "EXPORTS stands alone on its line");
        }
        if (inExports_) return exportLine(w, error);
        return fail(error, "unknown statement " + w[0]);
    }

  private:
    static bool fail(std::string* error, std::string what) {
        *error = std::move(what);
        return false;
    }

    bool library(const std::vector<std::string>& w, std::string* error) {
        inExports_ = false;
        if (w.size() < 2 || !validName(w[1])) return fail(error, "LIBRARY needs a module name");
        static const std::set<std::string> kFlags = {"INITGLOBAL", "INITINSTANCE", "TERMGLOBAL",
                                                     "TERMINSTANCE"};
        for (std::size_t i = 2; i < w.size(); ++i)
            if (!kFlags.count(upper(w[i]))) return fail(error, "unknown LIBRARY option " + w[i]);
        out_->library = w[1];
        return true;
    }

    bool description(std::string_view raw, std::string* error) {
        inExports_ = false;
        const std::size_t open = raw.find('\'');
        const std::size_t close = raw.rfind('\'');
        // Equal positions mean a single quote mark. Two adjacent ones pass and give an empty
        // description.
        if (open == std::string_view::npos || close == open)
            return fail(error, "DESCRIPTION needs a text in single quotes");
        out_->description = std::string(raw.substr(open + 1, close - open - 1));
        return true;
    }

    bool exportLine(const std::vector<std::string>& w, std::string* error) {
        if (w.size() != 2 || !validName(w[0]))
            return fail(error, "an export is a name and an ordinal: NAME @N");
        const ULONG ordinal = ordinalOf(w[1]);
        if (ordinal == 0) return fail(error, "ordinal " + w[1] + " is not @1 to @65535");
        // Names are compared with their case, so Foo and foo are two exports. Both name and
        // ordinal must be unique across the whole file, even over several EXPORTS sections.
        for (const ExportDefinition& e : out_->exports) {
            if (e.name == w[0]) return fail(error, "export " + w[0] + " twice");
            if (e.ordinal == ordinal) return fail(error, "ordinal " + w[1] + " twice");
        }
        out_->exports.push_back({w[0], ordinal});
        return true;
    }

    ModuleDefinition* out_;
    // Kept across lines: until EXPORTS is seen, a line that starts with no keyword is an error.
    bool inExports_ = false;
};

} // namespace

bool parseModuleDefinition(std::string_view text, ModuleDefinition* out, std::string* error) {
    *out = ModuleDefinition{};
    // The parser writes straight into *out, so after a failure it holds what the lines before the
    // error gave.
    Parser parser(out);
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Without a newline the line above took all the rest, and the empty view ends the loop. A
        // newline at the very end adds no further line.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++number;
        // Takes the CR off a CRLF line end.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string why;
        if (!parser.line(line, &why)) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (out->library.empty()) {
        *error = "no LIBRARY statement";
        return false;
    }
    return true;
}

std::vector<BYTE> packExportTable(const std::vector<ExportDefinition>& exports) {
    ByteWriter w;
    w.blank(kHeaderSize);
    w.patchChars(0, kMagic);
    w.patchU32(kCount, static_cast<ULONG>(exports.size()));
    for (const ExportDefinition& e : exports) {
        const std::size_t at = w.blank(kEntrySize); // the name's offset patched below
        w.patchU32(at + kEntryOrdinal, e.ordinal);
    }
    for (std::size_t i = 0; i < exports.size(); ++i) {
        // Names follow the last entry, so their offsets are known only now. The entry of export i
        // is found again by its index; the offset counts from the start of the table.
        w.patchU32(kHeaderSize + i * kEntrySize + kEntryName, static_cast<ULONG>(w.size()));
        w.textWithNul(exports[i].name);
    }
    return w.take();
}

} // namespace pmres
