/*
 * Searches the system's zone names for a typed text. Names and text are first brought to one form,
 * then a substring search sorts the hits into three ranks. Only when that finds nothing does the
 * near search compare the text's last part with each zone's city by edit distance, and the note
 * for messages is built from its result.
 */
#include "zone_search.h"

#include "pm/pmx_zone.h"

#include <algorithm>
#include <vector>

namespace barhost {

namespace {

// The zone data's longest name has 32 characters: a longer text holds none,
// and a hand-edited file's megabyte of a value costs no search.
constexpr qsizetype kLongestSearch = 64;

// How a name and a typed text are compared: in lower case, "_" and " " alike.
QString searchForm(const QString& text) {
    return text.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Filled at the first call and kept for the life of the process, so zone data changed later is not
// seen.
const QStringList& allZones() {
    static const QStringList zones = [] {
        QStringList out;
        for (const std::string& name : pmx::timeZoneNames())
            out << QString::fromStdString(name);
        return out;
    }();
    return zones;
}

// 0: the city starts with the text; 1: a part or word does; 2: it is inside.
int matchRank(const QString& name, qsizetype at) {
    // Without a slash lastIndexOf gives -1, so the city starts at 0. In "america/new_york" it
    // starts at 8: "new" ranks 0, "york" 1 and "ork" 2.
    const qsizetype city = name.lastIndexOf(QLatin1Char('/')) + 1;
    if (at == city) return 0;
    if (at == 0 || name[at - 1] == QLatin1Char('/') || name[at - 1] == QLatin1Char('_')) return 1;
    return 2;
}

// Levenshtein distance kept in a single row: before pass i, row[j] holds the distance from the
// first i-1 characters of a to the first j of b.
int editDistance(const QString& a, const QString& b) {
    std::vector<int> row(static_cast<std::size_t>(b.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // The value up and to the left, saved because the row is overwritten in place.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[static_cast<std::size_t>(j)];
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[static_cast<std::size_t>(j)] =
                std::min({above + 1, row[static_cast<std::size_t>(j - 1)] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row.back();
}

QString lastPart(const QString& name) {
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QStringList zonesContaining(const QString& text, int limit) {
    const QString wanted = searchForm(text.trimmed());
    if (wanted.isEmpty() || wanted.size() > kLongestSearch || limit <= 0) return {};
    QStringList byRank[3];
    for (const QString& name : allZones()) {
        const QString form = searchForm(name);
        const qsizetype at = form.indexOf(wanted);
        if (at >= 0) byRank[matchRank(form, at)] << name;
    }
    QStringList out = byRank[0] + byRank[1] + byRank[2];
    return out.mid(0, limit);
}

QStringList nearestZones(const QString& text, int limit) {
    QStringList found = zonesContaining(text, limit);
    if (!found.isEmpty()) return found;
    const QString wanted = searchForm(lastPart(text.trimmed()));
    if (wanted.size() < 3 || wanted.size() > kLongestSearch) return {};
    // Short names are near too many others at two letters.
    const int most = wanted.size() < 6 ? 1 : 2;
    std::vector<std::pair<int, QString>> near;
    for (const QString& name : allZones()) {
        const int d = editDistance(wanted, searchForm(lastPart(name)));
        if (d <= most) near.emplace_back(d, name);
    }
    // Stable, so zones at equal distance keep the data's order.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& n : near)
        if (found.size() < limit) found << n.second;
    return found;
}

QString zoneCity(const QString& zone) {
    return lastPart(zone).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString nearestZonesNote(const QString& text) {
    const QStringList near = nearestZones(text);
    return near.isEmpty() ? QString()
                          : QStringLiteral("; nearest: ") + near.join(QStringLiteral(", "));
}

} // namespace barhost
