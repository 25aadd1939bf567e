#include "dos/system_zone.h"

#include "driver/fd_watch.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace pm {

namespace {

// The file that TZ names, or "" when TZ names a zone (or a rule) itself.
// ":" alone, like no TZ at all, means the system's file.
std::string fileOf(const std::string& tz, const std::string& defaultFile) {
    const std::string s = (!tz.empty() && tz[0] == ':') ? tz.substr(1) : tz;
    if (s.empty()) return defaultFile;
    return s[0] == '/' ? s : std::string();
}

// "Europe/Berlin" for a path such as /usr/share/zoneinfo/Europe/Berlin.
std::string zoneNameInPath(const std::string& path) {
    const std::string marker = "zoneinfo/";
    const std::size_t at = path.rfind(marker);
    return at == std::string::npos ? std::string() : path.substr(at + marker.size());
}

// Where a link points, as a path; empty when the file is no link.
std::string linkTarget(const std::string& file) {
    char buf[4096];
    const ssize_t n = ::readlink(file.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    std::string target(buf, static_cast<std::size_t>(n));
    if (target[0] != '/') target = file.substr(0, file.rfind('/') + 1) + target;
    return target;
}

// The name that the file goes by in the zone data: from the link's target, or
// from its own path (TZ=/usr/share/zoneinfo/...).
std::string zoneNameOfFile(const std::string& file) {
    const std::string fromLink = zoneNameInPath(linkTarget(file));
    return fromLink.empty() ? zoneNameInPath(file) : fromLink;
}

} // namespace

bool SystemZoneWatch::FileMark::operator==(const FileMark& o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
           ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

SystemZoneWatch::FileMark SystemZoneWatch::markOf(const std::string& path, bool followLink) {
    FileMark m;
    struct stat st {};
    if (path.empty() || (followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return m;
    m.exists = true;
    m.dev = st.st_dev;
    m.ino = st.st_ino;
    m.size = st.st_size;
    m.mtime = st.st_mtim;
    m.ctime = st.st_ctim;
    return m;
}

SystemZoneWatch::SystemZoneWatch(std::string defaultFile) : defaultFile_(std::move(defaultFile)) {}

SystemZoneWatch::~SystemZoneWatch() {
    if (loopWatches_) unwatchFdCall(notice_.fd());
}

void SystemZoneWatch::onNotice(void* self) {
    auto* watch = static_cast<SystemZoneWatch*>(self);
    if (watch->notice_.changed()) watch->noticed_ = true;
}

// From the loop's watch once a wait has looked at it, else from the notice.
bool SystemZoneWatch::fileMayHaveChanged() {
    const int fd = notice_.fd();
    if (fd < 0 || !notice_.armed()) return true;
    if (!fdWaitedOn(fd)) return notice_.changed();
    return std::exchange(noticed_, false);
}

Zone& SystemZoneWatch::current() {
    const char* env = tzVariable_.value();
    const std::string_view tz = env ? std::string_view(env) : std::string_view();
    const bool sameTz = known_ && tzSet_ == (env != nullptr) && tz == tz_;
    if (sameTz && !fileMayHaveChanged()) return *zone_;
    const std::string tzText(tz);
    const std::string file = fileOf(tzText, defaultFile_);
    notice_.watch(file); // before looking: a change from here on is noticed next time
    if (!loopWatches_ && notice_.fd() >= 0) {
        watchFdCall(notice_.fd(), &SystemZoneWatch::onNotice, this);
        loopWatches_ = true;
    }
    const FileMark target = markOf(file, true);
    const FileMark link = markOf(file, false);
    if (!sameTz || !(target == target_) || !(link == link_)) {
        tzSet_ = env != nullptr;
        tz_ = tzText;
        target_ = target;
        link_ = link;
        lookUp(tzText, file);
        known_ = true;
    }
    return *zone_;
}

void SystemZoneWatch::lookUp(const std::string& tz, const std::string& file) {
    QTimeZone zone;
    std::string name;
    if (file.empty()) {
        // A zone name, or a rule such as "CET-1" or "EST5EDT,M3.2.0,M11.1.0".
        name = tz[0] == ':' ? tz.substr(1) : tz;
        zone = QTimeZone(QByteArray::fromStdString(name));
    } else {
        name = zoneNameOfFile(file);
        if (!name.empty()) zone = QTimeZone(QByteArray::fromStdString(name));
        if (!zone.isValid() && file == defaultFile_ && target_.exists) {
            // A copy of a zone file rather than a link: Qt finds its name
            // elsewhere (/etc/timezone) or reads the file itself.
            zone = QTimeZone::systemTimeZone();
            name = zone.id().toStdString();
            if (name.empty())
                name =
                    zone.displayName(QTimeZone::GenericTime, QTimeZone::OffsetName).toStdString();
        }
    }
    if (!zone.isValid()) {
        // As the C library does for a zone it cannot read.
        zone = QTimeZone::utc();
        name = "UTC";
    }
    zone_ = std::make_unique<Zone>(std::move(zone), std::move(name));
}

SystemZoneWatch& systemZoneWatch() {
    static SystemZoneWatch watch("/etc/localtime");
    return watch;
}

} // namespace pm
