// Qt objects of the layer deleted later (a widget whose window died inside
// one of its own event handlers): the driver's wait deletes them, outside any
// handler. Asked for here, so that a wait with none to delete, such as every
// idle tick's, does not look through Qt's posted events for them.
#pragma once

class QObject;

namespace pm::qt {

void deleteLaterFromWait(QObject* object);
// True once, for the wait that deletes them, after any was asked for.
bool takeDeferredDeletes();

} // namespace pm::qt
