/*
 * Queues deletions with Qt and raises one flag for the wait to take.
 */
#include "driver/qt/deferred_delete.h"

#include <QObject>

namespace pm::qt {

namespace {
// Not a count: three requests before a take give one true.
bool pending = false;
}

void deleteLaterFromWait(QObject* object) {
    pending = true;
    object->deleteLater();
}

bool takeDeferredDeletes() {
    const bool was = pending;
    pending = false;
    return was;
}

} // namespace pm::qt
