// What a time zone's name may look like, for this layer and for the programs
// that check a name before they hand it over: the zone data's own names are
// made of these characters (A-Z a-z 0-9 / _ + -), in parts that are neither
// empty nor "." or "..". Anything else never reaches the zone data, which
// looks a name up as a file below its folder.
#pragma once

#include <string_view>

namespace pmx {

inline bool wellFormedZoneName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") return false;
            partStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '+' || c == '-';
        if (!ok) return false;
    }
    return true;
}

} // namespace pmx
