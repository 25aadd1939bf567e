/*
 * Translates between the words of a request and an OpenRequest, in both directions.
 */
#include "open_request.h"

#include <QStringList>

namespace barhost {

namespace {
constexpr int kMostClocks = 8; // the bar's largest number of clocks
}

std::optional<OpenRequest> parseOpenRequest(const QString& text) {
    // Case and extra spaces go here, so " Clock  2 " becomes "clock" and "2"; empty text gives no
    // words and fails the size test below.
    const QStringList words = text.trimmed().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words == QStringList{QStringLiteral("bar")}) return OpenRequest{};
    if (words.size() != 2) return std::nullopt;
    OpenRequest r;
    if (words[0] == QLatin1String("clock"))
        r.target = OpenTarget::Clock;
    else if (words[0] == QLatin1String("calendar"))
        r.target = OpenTarget::Calendar;
    else
        return std::nullopt;
    bool ok = false;
    r.clock = words[1].toInt(&ok);
    // toInt would take "+2" as 2, so the plus sign is refused separately; "0", "9" and "2x" fail
    // the other tests.
    if (!ok || r.clock < 1 || r.clock > kMostClocks || words[1].startsWith(QLatin1Char('+')))
        return std::nullopt;
    return r;
}

QString openRequestText(const OpenRequest& request) {
    switch (request.target) {
    case OpenTarget::Bar: return QStringLiteral("bar");
    case OpenTarget::Clock: return QStringLiteral("clock %1").arg(request.clock);
    case OpenTarget::Calendar: return QStringLiteral("calendar %1").arg(request.clock);
    }
    return QString();
}

} // namespace barhost
