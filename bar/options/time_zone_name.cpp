#include "time_zone_name.h"

#include "pm/pmx_zone.h"
#include "pm/pmx_zone_name.h"

#include <QTimeZone>

namespace barhost {

std::optional<QString> knownTimeZone(const QString& text) {
    const QByteArray name = text.toUtf8();
    if (!pmx::wellFormedZoneName(std::string_view(name.constData(), name.size())))
        return std::nullopt;
    // A file of the zone data, not a POSIX rule that QTimeZone would also take.
    if (pmx::isTimeZoneName(name.toStdString())) return text;
    // The zone data's names are files: a name in another case is found in the
    // list of zones, or not at all.
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        if (QString::fromLatin1(id).compare(text, Qt::CaseInsensitive) == 0 &&
            pmx::isTimeZoneName(id.toStdString()))
            return QString::fromLatin1(id);
    return std::nullopt;
}

} // namespace barhost
