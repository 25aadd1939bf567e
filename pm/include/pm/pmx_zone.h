// Time zones, and the zone a window reads its local time in: this layer's own
// extension, for the host and the tests, never the plug-in.
#pragma once

#include "os2def.h"
#include "pmx_instant.h"

#include <optional>
#include <string>
#include <vector>

namespace pmx {

// A zone is named as the system's zone data names it ("Asia/Tokyo",
// "America/Argentina/Salta", "UTC"). The empty name stands for the system's
// own zone, which is looked at again at every reading (TZ, else the file
// /etc/localtime), so that a change of it shows at the next reading.
// True for a name of the zone data: never for the empty name, a path, a name
// with an empty, "." or ".." part, or any character outside A-Z a-z 0-9 / _ + -.
bool isTimeZoneName(const std::string& name);
// `at` in the zone (empty, or a name that is no zone: the system's).
DATETIME dateTimeIn(const std::string& zone, Instant at);
// Local time minus UTC, in seconds, at `at` in the zone (as dateTimeIn).
int utcOffsetIn(const std::string& zone, Instant at);
// The moment at which the zone's clocks show `local` (its date and time of
// day; the other fields are not read); the earlier of two when the zone shows
// that time twice. nullopt for a time that the zone skips, or no real date.
std::optional<Instant> instantOfLocal(const std::string& zone, const DATETIME& local);
// Every name of the system's zone data that isTimeZoneName takes, in
// ascending order: what a person may choose from. Read once, when first asked.
const std::vector<std::string>& timeZoneNames();
// What the system's zone is called now ("Europe/Berlin"; "UTC" when none is set).
std::string systemTimeZoneName();

// DosGetDateTime called from a window procedure gives the local time of the
// zone set for that window or else for its nearest ancestor that has one;
// outside any procedure, and for windows without one, the system's. The empty
// name clears it. FALSE for an invalid window or a name that is not a zone.
BOOL setWindowTimeZone(HWND hwnd, const std::string& zone);
// The zone that a window reads (its own or its nearest ancestor's); empty: the system's.
std::string windowTimeZone(HWND hwnd);

} // namespace pmx
