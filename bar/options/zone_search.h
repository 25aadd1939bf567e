// Finding a zone as a person looks for it: by its city, typed in part, in any
// case, with spaces where the zone data has underscores.
#pragma once

#include <QString>
#include <QStringList>

namespace barhost {

// The zone data's names that hold the text anywhere ("tok" → Asia/Tokyo, "new y"
// → America/New_York), at most `limit`: those whose city starts with it first,
// then those with a part or word that starts with it, then the rest; each kind
// in the data's order. Empty for an empty text.
QStringList zonesContaining(const QString& text, int limit);

// What a name that is no zone may have meant, at most `limit`: the zones that
// hold it, else the zones whose city is one or two letters from the text's
// last part ("Pariss" → Europe/Paris). Often empty ("Foo").
QStringList nearestZones(const QString& text, int limit = 3);

// The city a zone is named for, as a person writes it: "Tokyo" for
// Asia/Tokyo, "New York" for America/New_York, "UTC" for UTC.
QString zoneCity(const QString& zone);

// "; nearest: Asia/Tokyo, Asia/Tomsk" for the end of a message, or nothing.
QString nearestZonesNote(const QString& text);

} // namespace barhost
