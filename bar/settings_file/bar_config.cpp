/*
 * Holds the rules for the bar's settings in memory: how many clocks are shown, when two
 * configurations are equal, and the words for edges and alignments. Each name table serves both
 * directions, so what is written can be read back. Lowering the clock count moves clocks to
 * keptClocks instead of dropping them.
 */
#include "bar_config.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace barhost {

namespace {
struct EdgeName {
    DockEdge edge;
    const char* name;
};
// These words stand in saved settings files; a changed one would no longer be recognised there.
constexpr std::array<EdgeName, 5> kEdgeNames{{
    {DockEdge::Floating, "floating"},
    {DockEdge::Top, "top"},
    {DockEdge::Bottom, "bottom"},
    {DockEdge::Left, "left"},
    {DockEdge::Right, "right"},
}};
struct AlignName {
    BarAlign align;
    const char* name;
};
constexpr std::array<AlignName, 3> kAlignNames{{
    {BarAlign::Start, "start"},
    {BarAlign::Center, "center"},
    {BarAlign::End, "end"},
}};
} // namespace

void setShownClockCount(BarConfig& config, int count) {
    const auto n = static_cast<std::size_t>(std::clamp(count, kMinClocks, kMaxClocks));
    auto& shown = config.clocks;
    auto& kept = config.keptClocks;
    while (shown.size() > n) {
        // Taking from the back and inserting at the front keeps the order: A B C shown and D kept,
        // cut to 1, gives A and B C D. Raised to 3, B and C return and D stays kept.
        kept.insert(kept.begin(), shown.back());
        shown.pop_back();
    }
    while (shown.size() < n) {
        shown.push_back(kept.empty() ? ClockConfig{} : kept.front());
        if (!kept.empty()) kept.erase(kept.begin());
    }
}

bool sameSettings(const ClockSettings& a, const ClockSettings& b) {
    // Comparing bytes needs a struct of plain words without padding, whose stray bytes could make
    // equal settings differ.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool operator==(const ClockConfig& a, const ClockConfig& b) {
    return a.width == b.width && a.height == b.height && sameSettings(a.settings, b.settings) &&
           a.timeZone == b.timeZone && a.label == b.label;
}

// x and y count only when there is a position; without one, leftover values make no difference.
bool operator==(const BarConfig& a, const BarConfig& b) {
    return a.clocks == b.clocks && a.keptClocks == b.keptClocks && a.edge == b.edge &&
           a.alwaysOnTop == b.alwaysOnTop && a.monitor == b.monitor && a.align == b.align &&
           a.span == b.span && a.hasPosition == b.hasPosition &&
           (!a.hasPosition || (a.x == b.x && a.y == b.y));
}

QString dockEdgeName(DockEdge edge) {
    for (const auto& e : kEdgeNames)
        if (e.edge == edge) return QString::fromLatin1(e.name);
    return QStringLiteral("floating");
}

// A hand-written "TOP" or "Top" means what "top" means.
bool dockEdgeFromName(const QString& name, DockEdge* edge) {
    for (const auto& e : kEdgeNames) {
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) {
            *edge = e.edge;
            return true;
        }
    }
    // *edge is untouched, so the caller's default stays in force.
    return false;
}

QString barAlignName(BarAlign align) {
    for (const auto& a : kAlignNames)
        if (a.align == align) return QString::fromLatin1(a.name);
    return QStringLiteral("start");
}

// Blanks around the word and its case do not matter: " Center " is center. An unknown word leaves
// *align as it was.
bool barAlignFromName(const QString& name, BarAlign* align) {
    for (const auto& a : kAlignNames) {
        if (name.trimmed().compare(QLatin1String(a.name), Qt::CaseInsensitive) == 0) {
            *align = a.align;
            return true;
        }
    }
    return false;
}

} // namespace barhost
