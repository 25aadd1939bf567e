// The Qt driver's side of pmx::watchFd: a QSocketNotifier per watched fd,
// disabled once it has posted and enabled again at the next wait.
#pragma once

namespace pm::qt {
// Called at the start of every QtDriver::wait().
void syncFdNotifiers();
} // namespace pm::qt
