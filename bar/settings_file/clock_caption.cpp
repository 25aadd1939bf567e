/*
 * Builds the text that names a clock, clockTitle() putting a number counted from 1 before whatever
 * clockCaption() finds.
 */
#include "clock_caption.h"

#include "zone_search.h"

namespace barhost {

QString clockCaption(const ClockConfig& clock) {
    if (!clock.label.isEmpty()) return clock.label;
    return clock.timeZone.isEmpty() ? QString() : zoneCity(clock.timeZone);
}

QString clockTitle(int index, const ClockConfig& clock) {
    const QString number = QStringLiteral("Clock %1").arg(index + 1);
    const QString caption = clockCaption(clock);
    // Without a caption the dash goes too.
    return caption.isEmpty() ? number : number + QStringLiteral(" \u2014 ") + caption;
}

} // namespace barhost
