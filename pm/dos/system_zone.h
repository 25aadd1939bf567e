// The system's time zone, chosen as the C library chooses it: TZ when it is
// set (a zone name or rule, or ':' and a file), else the file /etc/localtime.
// The C library reads it once and keeps it; here TZ is compared at every
// reading, and the file's identity (two stats) whenever the kernel tells of a
// change to the file or its folder; the zone is looked up again only when one
// of them changed. A laptop that travels, or a user who picks another zone,
// shows the new local time at the next reading. Once the message loop waits,
// it watches the notice too: a reading with nothing changed then costs a
// getenv alone (before that, and without a loop, one read that finds nothing).
#pragma once

#include "dos/file_notice.h"
#include "dos/tz_variable.h"
#include "dos/zone.h"

#include <sys/stat.h>

#include <memory>
#include <string>

namespace pm {

class SystemZoneWatch {
  public:
    explicit SystemZoneWatch(std::string defaultFile);
    ~SystemZoneWatch();
    SystemZoneWatch(const SystemZoneWatch&) = delete;
    SystemZoneWatch& operator=(const SystemZoneWatch&) = delete;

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
    bool fileMayHaveChanged();
    static void onNotice(void* self);

    std::string defaultFile_;
    TzVariable tzVariable_;
    bool known_ = false;
    bool tzSet_ = false;
    std::string tz_;
    FileMark target_; // the file in force, through links
    FileMark link_;   // the file in force itself (a link is retargeted by a new link)
    std::unique_ptr<Zone> zone_;
    FileNotice notice_;
    bool loopWatches_ = false; // the message loop's waits watch the notice
    bool noticed_ = false;     // the loop saw a notice since the last reading
};

// The watch on /etc/localtime.
SystemZoneWatch& systemZoneWatch();

} // namespace pm
