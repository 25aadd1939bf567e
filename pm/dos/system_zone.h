// The system's time zone, chosen as the C library chooses it: TZ when it is
// set (a zone name or rule, or ':' and a file), else the file /etc/localtime.
// The C library reads it once and keeps it; here TZ and the file's identity
// (a getenv and two stats) are compared at every reading, and the zone is
// looked up again only when one of them changed: a laptop that travels, or a
// user who picks another zone, shows the new local time at the next reading.
#pragma once

#include "dos/zone.h"

#include <sys/stat.h>

#include <memory>
#include <string>

namespace pm {

class SystemZoneWatch {
  public:
    explicit SystemZoneWatch(std::string defaultFile);

    // The zone now.
    Zone& current();

  private:
    struct FileMark {
        bool exists = false;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        timespec mtime{};
        timespec ctime{};
        bool operator==(const FileMark& o) const;
    };
    static FileMark markOf(const std::string& path, bool followLink);
    void lookUp(const std::string& tz, const std::string& file);

    std::string defaultFile_;
    bool known_ = false;
    bool tzSet_ = false;
    std::string tz_;
    FileMark target_; // the file in force, through links
    FileMark link_;   // the file in force itself (a link is retargeted by a new link)
    std::unique_ptr<Zone> zone_;
};

// The watch on /etc/localtime.
SystemZoneWatch& systemZoneWatch();

} // namespace pm
