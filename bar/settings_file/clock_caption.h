// What names a clock where the bar shows it: its label, else the city of a
// zone of its own ("Tokyo" for Asia/Tokyo); empty for a clock of the system's
// zone without a label.
#pragma once

#include "bar_config.h"

#include <QString>

namespace barhost {

QString clockCaption(const ClockConfig& clock);

// "Clock 2 — Tokyo", or "Clock 2" when it has no caption (index from 0).
QString clockTitle(int index, const ClockConfig& clock);

} // namespace barhost
