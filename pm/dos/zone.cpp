// Zones come from the system's zone data through QTimeZone (its files under
// /usr/share/zoneinfo); no copy of the data travels with this layer.
#include "dos/zone.h"

#include "dos/system_zone.h"
#include "pm/pmx_zone.h"
#include "pm/pmx_zone_name.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace pm {

Zone::Zone(QTimeZone zone, std::string name) : zone_(std::move(zone)), name_(std::move(name)) {}

int Zone::offsetAt(long long seconds) {
    if (known_ && seconds >= from_ && seconds < until_) return offset_;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    offset_ = zone_.isValid() ? zone_.offsetFromUtc(at) : 0;
    const QTimeZone::OffsetData next =
        zone_.isValid() ? zone_.nextTransition(at) : QTimeZone::OffsetData{};
    from_ = seconds;
    until_ = next.atUtc.isValid() ? next.atUtc.toSecsSinceEpoch()
                                  : std::numeric_limits<long long>::max();
    known_ = until_ > from_;
    return offset_;
}

namespace {

// A name of the zone data is one of its files. QTimeZone alone also takes a
// POSIX rule for a name: "Tokyo" would be a zone called Tokyo at UTC+0, a
// world clock that looks right and shows the wrong time.
bool inZoneData(const std::string& name) {
    const char* tzdir = std::getenv("TZDIR");
    std::vector<std::string> folders;
    if (tzdir && *tzdir) folders.emplace_back(tzdir);
    folders.insert(folders.end(),
                   {"/usr/share/zoneinfo", "/usr/lib/zoneinfo", "/usr/share/lib/zoneinfo"});
    for (const std::string& folder : folders) {
        QFile file(QString::fromStdString(folder + "/" + name));
        if (file.open(QIODevice::ReadOnly)) return file.read(4) == "TZif";
    }
    return false;
}

} // namespace

Zone* namedZone(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Zone>> zones;
    if (auto it = zones.find(name); it != zones.end()) return it->second.get();
    // Well formed first: the name becomes a path below the zone data's folder.
    if (!pmx::wellFormedZoneName(name) || !inZoneData(name)) return nullptr;
    QTimeZone zone(QByteArray::fromStdString(name));
    if (!zone.isValid()) return nullptr;
    return zones.emplace(name, std::make_unique<Zone>(std::move(zone), name)).first->second.get();
}

DATETIME dateTimeAt(const pmx::Instant& at, int offsetS) {
    using namespace std::chrono;
    const long long local = at.seconds + offsetS;
    const sys_days day{days{local / 86400 - (local % 86400 < 0 ? 1 : 0)}};
    const long long secondOfDay = local - day.time_since_epoch().count() * 86400LL;
    const year_month_day ymd{day};
    DATETIME dt{};
    dt.hours = static_cast<UCHAR>(secondOfDay / 3600);
    dt.minutes = static_cast<UCHAR>(secondOfDay / 60 % 60);
    dt.seconds = static_cast<UCHAR>(secondOfDay % 60);
    dt.hundredths = static_cast<UCHAR>(at.nanoseconds / 10000000);
    dt.day = static_cast<UCHAR>(unsigned{ymd.day()});
    dt.month = static_cast<UCHAR>(unsigned{ymd.month()});
    dt.year = static_cast<USHORT>(int{ymd.year()});
    // Minutes west of UTC: positive west of Greenwich, negative east of it.
    dt.timezone = static_cast<SHORT>(-offsetS / 60);
    dt.weekday = static_cast<UCHAR>(weekday{day}.c_encoding()); // 0 is Sunday
    return dt;
}

} // namespace pm

namespace pmx {

bool isTimeZoneName(const std::string& name) {
    return pm::namedZone(name) != nullptr;
}

// Checked as files of the zone data only: making a zone of each of some six
// hundred names would keep them all for nothing.
const std::vector<std::string>& timeZoneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
            const std::string name = id.toStdString();
            if (pmx::wellFormedZoneName(name) && pm::inZoneData(name)) out.push_back(name);
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return names;
}

DATETIME dateTimeIn(const std::string& zone, Instant at) {
    return pm::dateTimeAt(at, utcOffsetIn(zone, at));
}

int utcOffsetIn(const std::string& zone, Instant at) {
    pm::Zone* z = zone.empty() ? nullptr : pm::namedZone(zone);
    if (!z) z = &pm::systemZoneWatch().current();
    return z->offsetAt(at.seconds);
}

std::optional<Instant> instantOfLocal(const std::string& zone, const DATETIME& local) {
    pm::Zone* z = zone.empty() ? nullptr : pm::namedZone(zone);
    if (!z) z = &pm::systemZoneWatch().current();
    const QDate date(local.year, local.month, local.day);
    const QTime time(local.hours, local.minutes, local.seconds);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    const QDateTime at(date, time, z->qtZone());
    // Invalid: a time that the zone skips when its clocks go forward.
    if (!at.isValid()) return std::nullopt;
    return Instant{at.toSecsSinceEpoch(), local.hundredths * 10000000L};
}

std::string systemTimeZoneName() {
    return pm::systemZoneWatch().current().name();
}

} // namespace pmx
