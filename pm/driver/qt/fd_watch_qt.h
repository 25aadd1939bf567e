// The Qt driver's side of pmx::watchFd: a QSocketNotifier per watched fd,
// disabled once it has posted and enabled again at the next wait.
#pragma once

namespace pm::qt {
// Called before every pass of QtDriver::wait() through Qt's loop, after
// beginFdWait().
void syncFdNotifiers();
// True while a watched fd's handler runs. Qt's dispatcher returns from
// processEvents once it has activated its socket notifiers, so a message
// posted here needs no wake-up of the loop.
bool insideFdHandler();
// Tells the layer that `fd` is readable (fdReadable) as the fd's notifier
// does, from a wait that returns right after: a message posted meanwhile
// needs no wake-up of the loop. True when it posted the fd's message.
bool deliverReadable(int fd);
} // namespace pm::qt
