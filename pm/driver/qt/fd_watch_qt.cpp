#include "driver/qt/fd_watch_qt.h"

#include "driver/fd_watch.h"

#include <QSocketNotifier>

#include <map>
#include <memory>

namespace pm::qt {

namespace {

// A depth rather than a flag, so that a handler nested inside another does not clear the state of
// the outer one on return.
int handlerDepth = 0;

std::map<int, std::unique_ptr<QSocketNotifier>>& notifiers() {
    static std::map<int, std::unique_ptr<QSocketNotifier>> n;
    return n;
}

void dropUnwatched() {
    auto& n = notifiers();
    for (auto it = n.begin(); it != n.end();) {
        bool watched = false;
        for (const auto& w : fdWatches())
            watched |= w.fd == it->first;
        // Erasing yields the next iterator, which keeps the loop valid.
        it = watched ? std::next(it) : n.erase(it);
    }
}

} // namespace

bool insideFdHandler() {
    return handlerDepth > 0;
}

bool deliverReadable(int fd) {
    ++handlerDepth;
    const bool posted = fdReadable(fd);
    --handlerDepth;
    return posted;
}

void syncFdNotifiers() {
    dropUnwatched();
    for (const auto& w : fdWatches()) {
        auto& slot = notifiers()[w.fd];
        if (!slot) {
            int fd = w.fd;
            slot = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            QObject::connect(slot.get(), &QSocketNotifier::activated, [fd] {
                const bool posted = deliverReadable(fd);
                // A message out ends this wait, and its window reads the fd
                // before the next: the notifier stays on, which spares the
                // dispatcher taking it off and putting it back every tick.
                // Anything else is level-triggered noise until the next wait.
                if (posted) return;
                if (auto it = notifiers().find(fd); it != notifiers().end())
                    it->second->setEnabled(false);
            });
        }
        slot->setEnabled(true);
    }
}

} // namespace pm::qt
