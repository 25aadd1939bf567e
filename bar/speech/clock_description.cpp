/*
 * Turns a clock window's present state into the texts that assistive tools and tooltips ask for.
 * Each text starts from the settings block attached to the window, picks a wording by display
 * type, and takes the time from the shared clock source and the zone from the window.
 * describeClock() registers the three texts as callbacks, so they are worked out when asked for
 * and nothing here is cached.
 */
#include "clock_description.h"

#include "clock_speech.h"

#include "clock_contract/clock_block.h"
#include "pm/pmwin.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_zone.h"

namespace barhost {

namespace {

// The window's own block: its settings as they are now.
const ClockSettings* settingsOf(HWND clock) {
    // Null while the window has no block; the three text functions then answer with an empty
    // string.
    const auto* block = static_cast<const ClockData*>(WinQueryWindowPtr(clock, 0));
    return block ? &block->settings : nullptr;
}

DATETIME localTimeOf(HWND clock) {
    return pmx::clockSource().localDateTime(pmx::windowTimeZone(clock));
}

// A window without a zone of its own has an empty one and follows the system's; the flag lets
// callers say so beside the name.
QString zoneNameOf(HWND clock, bool* system) {
    const std::string zone = pmx::windowTimeZone(clock);
    *system = zone.empty();
    return QString::fromStdString(*system ? pmx::systemTimeZoneName() : zone);
}

} // namespace

QString clockName(HWND clock) {
    const ClockSettings* s = settingsOf(clock);
    if (!s) return QString();
    switch (s->displayType) {
    case CLOCKTYPE_CLOCK: return spokenClock(localTimeOf(clock), s->appearance);
    case CLOCKTYPE_UPTIME:
        return spokenUptime(pmx::clockSource().millisecondCount(), s->appearance);
    case CLOCKTYPE_TIMER: return QStringLiteral("timer, nothing shown");
    default: return QStringLiteral("nothing shown");
    }
}

QString clockDescription(HWND clock) {
    const ClockSettings* s = settingsOf(clock);
    if (!s) return QString();
    if (s->displayType == CLOCKTYPE_UPTIME) return QStringLiteral("time since the system started");
    bool system = false;
    const QString zone = zoneNameOf(clock, &system);
    return system ? QStringLiteral("clock, the system's zone (%1)").arg(zone)
                  : QStringLiteral("clock, %1").arg(zone);
}

QString clockToolTipText(HWND clock) {
    const ClockSettings* s = settingsOf(clock);
    if (!s) return QString();
    // Uses a fixed 0x3F rather than the window's appearance, so the tooltip does not change with
    // the parts the user chose to display.
    if (s->displayType == CLOCKTYPE_UPTIME)
        return QStringLiteral("Time since the system started: ") +
               spokenUptime(pmx::clockSource().millisecondCount(), 0x3F);
    // An empty text for the remaining types: they show no time whose zone or date could be told.
    if (s->displayType != CLOCKTYPE_CLOCK) return QString();
    bool system = false;
    const QString zone = zoneNameOf(clock, &system);
    return clockToolTip(zone, system, localTimeOf(clock));
}

void describeClock(HWND clock) {
    pmx::WindowDescription d;
    // A label to a screen reader: it reads the name, which is what the clock shows.
    d.role = QAccessible::StaticText;
    // The callbacks hold the window handle, not the settings, so a changed setting is heard at the
    // next question.
    d.name = [clock] { return clockName(clock); };
    d.description = [clock] { return clockDescription(clock); };
    d.toolTip = [clock] { return clockToolTipText(clock); };
    pmx::describeWindow(clock, std::move(d));
}

} // namespace barhost
