// A time zone as a person names it: in the settings file, on the command line,
// in the bar's dialog.
#pragma once

#include <QString>

#include <optional>

namespace barhost {

// The zone's name as the system's zone data spells it ("europe/berlin" is
// Europe/Berlin); nullopt for anything that is no zone of that data (the
// empty name included: it stands for the system's zone, and is no zone name).
std::optional<QString> knownTimeZone(const QString& text);

} // namespace barhost
