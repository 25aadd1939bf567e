// What the bar remembers between runs: its own options and, for each clock,
// its size and its seven settings words.
#pragma once

#include "clock_contract/clock_block.h"

#include <QString>

#include <vector>

namespace barhost {

enum class DockEdge { Floating, Top, Bottom, Left, Right };
// Where a docked bar stands along its edge: from the left (top at a side),
// in the middle, or at the right (bottom at a side).
enum class BarAlign { Start, Center, End };

inline constexpr int kMinClocks = 1;
inline constexpr int kMaxClocks = 8;
inline constexpr LONG kDefaultClockWidth = 400;
inline constexpr LONG kDefaultClockHeight = 60;
inline constexpr LONG kMaxClockSide = 16384;
inline constexpr int kMaxLabelLength = 40; // a caption, not a note

struct ClockConfig {
    LONG width = kDefaultClockWidth;
    LONG height = kDefaultClockHeight;
    // displayType 0: a new clock, the plug-in fills in its defaults.
    ClockSettings settings{0, 0, 0, 0, 0, 0, 0};
    // The time zone it shows, as the zone data names it; empty: the system's.
    QString timeZone;
    // The name shown with it in the bar; empty: its zone's city when it has a
    // zone of its own, else nothing.
    QString label;
};

struct BarConfig {
    std::vector<ClockConfig> clocks{ClockConfig{}};
    // Clocks taken away by lowering the number, in their order after the
    // shown ones: they come back as they were when the number goes up again.
    std::vector<ClockConfig> keptClocks;
    DockEdge edge = DockEdge::Floating;
    bool alwaysOnTop = false;
    // The monitor the bar stands on, by the name the window system gives it;
    // empty: the primary. A name of no monitor there is now is kept: the bar
    // goes back there when that monitor comes.
    QString monitor;
    BarAlign align = BarAlign::Start;
    bool span = false;        // docked: the bar's background fills its whole edge
    bool hasPosition = false; // false: the window system places the bar
    LONG x = 0;
    LONG y = 0;
};

// Shows `count` clocks (kMinClocks..kMaxClocks): the last shown ones go to
// the front of keptClocks, and the first kept ones come back before new ones.
void setShownClockCount(BarConfig& config, int count);

bool sameSettings(const ClockSettings& a, const ClockSettings& b);
bool operator==(const ClockConfig& a, const ClockConfig& b);
bool operator==(const BarConfig& a, const BarConfig& b);

QString dockEdgeName(DockEdge edge);
bool dockEdgeFromName(const QString& name, DockEdge* edge);
QString barAlignName(BarAlign align);
bool barAlignFromName(const QString& name, BarAlign* align);

} // namespace barhost
