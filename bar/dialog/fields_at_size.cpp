#include "fields_at_size.h"

#include "bar_config.h"

#include <QStringList>

#include <algorithm>

namespace barhost {

namespace {

constexpr ULONG kAllFields =
    SHOW_DAY | SHOW_MONTH | SHOW_YEAR | SHOW_HOUR | SHOW_MINUTE | SHOW_SECOND;
constexpr ULONG kFullHeight = SHOW_DAY | SHOW_MONTH | SHOW_YEAR | SHOW_HOUR | SHOW_MINUTE;
constexpr ULONG kDate = SHOW_DAY | SHOW_MONTH | SHOW_YEAR;
constexpr ULONG kTime = SHOW_HOUR | SHOW_MINUTE | SHOW_SECOND;

// The face's row, in its font units: each field and the marks between them.
float rowWidth(ULONG a) {
    const bool day = a & SHOW_DAY, month = a & SHOW_MONTH, year = a & SHOW_YEAR;
    const bool hour = a & SHOW_HOUR, minute = a & SHOW_MINUTE, second = a & SHOW_SECOND;
    float w = 0.0f;
    w += day ? 10.0f : 0.0f;
    w += (day && month) ? 4.0f : 0.0f;
    w += month ? 10.0f : 0.0f;
    w += (year && (day || month)) ? 4.0f : 0.0f;
    w += year ? 22.0f : 0.0f;
    w += ((a & kDate) && (a & kTime)) ? 5.0f : 0.0f;
    w += hour ? 10.0f : 0.0f;
    w += (hour && minute) ? 4.0f : 0.0f;
    w += minute ? 10.0f : 0.0f;
    w += (second && (hour || minute)) ? 2.0f : 0.0f;
    w += second ? 5.0f : 0.0f;
    return w;
}

// What the face reads: type 3 shows its background alone.
ULONG chosenFields(const ClockSettings& s) {
    return s.displayType == CLOCKTYPE_TIMER ? 0 : (s.appearance & kAllFields);
}

// A segment is as thick as the unit, cut to an even number of pixels, and
// half that where it has two sides: under a unit of 2 there is nothing.
bool drawn(float unit) {
    return static_cast<long>(unit) >= 2;
}

// The full unit and the seconds' half unit, computed as the face computes them.
struct Units {
    float full, half;
};

Units unitsAt(const ClockSettings& s, ULONG a, LONG width, LONG height) {
    const float rowHeight = (a & kFullHeight) ? 8.0f : 4.0f;
    const double byHeight = (height - 1) / static_cast<double>(rowHeight);
    const double byWidth = (width - 1) / static_cast<double>(rowWidth(a));
    const auto fitted = static_cast<float>(std::min(byHeight, byWidth));
    const LONG percent = s.scalePercent == 0 ? 100 : s.scalePercent;
    const auto unit = static_cast<float>(fitted / (100.0 / percent));
    return Units{unit, static_cast<float>(unit / 2.0)};
}

// The smallest side that passes `shows`, the other side taken as large as it goes.
LONG smallestSide(bool width, const ClockSettings& s, ULONG a) {
    auto shows = [&](LONG side) {
        return fieldsShownAt(s, width ? side : kMaxClockSide, width ? kMaxClockSide : side) == a;
    };
    if (!shows(kMaxClockSide)) return 0;
    LONG lo = 1, hi = kMaxClockSide; // shows(hi) holds
    while (lo < hi) {
        const LONG mid = lo + (hi - lo) / 2;
        if (shows(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

QStringList fieldNames(ULONG a) {
    static const std::pair<ULONG, const char*> names[] = {
        {SHOW_DAY, "day"},   {SHOW_MONTH, "month"},   {SHOW_YEAR, "year"},
        {SHOW_HOUR, "hour"}, {SHOW_MINUTE, "minute"}, {SHOW_SECOND, "second"}};
    QStringList out;
    for (const auto& [bit, name] : names)
        if (a & bit) out << QLatin1String(name);
    return out;
}

} // namespace

ULONG fieldsShownAt(const ClockSettings& s, LONG width, LONG height) {
    const ULONG a = chosenFields(s);
    if (!a || width < 1 || height < 1) return 0;
    const Units u = unitsAt(s, a, width, height);
    ULONG shown = 0;
    if (drawn(u.full)) shown |= a & kFullHeight;
    if (drawn(u.half)) shown |= a & SHOW_SECOND;
    return shown;
}

SIZEL sizeShowingAll(const ClockSettings& s) {
    const ULONG a = chosenFields(s);
    if (!a) return SIZEL{0, 0};
    return SIZEL{smallestSide(true, s, a), smallestSide(false, s, a)};
}

QString fieldsShownNote(const ClockSettings& s, LONG width, LONG height) {
    const ULONG chosen = chosenFields(s);
    const ULONG shown = fieldsShownAt(s, width, height);
    if (!chosen) return QStringLiteral("Shows no field");
    if (shown == chosen) return QStringLiteral("Shows every field");
    if (!shown) return QStringLiteral("Too small: shows nothing");
    // What is left out: the line is narrow, and only the seconds go alone.
    return QStringLiteral("Too small to show the %1")
        .arg(fieldNames(chosen & ~shown).join(QStringLiteral(", ")));
}

QString sizeShowingAllNote(const ClockSettings& s) {
    const SIZEL all = sizeShowingAll(s);
    if (!chosenFields(s)) return QString();
    if (!all.cx || !all.cy) return QStringLiteral("No size shows every field at this scale");
    return QStringLiteral("Every field from %1 \u00d7 %2").arg(all.cx).arg(all.cy);
}

} // namespace barhost
