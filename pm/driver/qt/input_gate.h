// While an application-modal window (an FS_SYSMODAL frame) is open, input
// reaches only it. Qt enforces this for real input; this check also covers
// events sent straight to a widget.
#pragma once

class QWidget;

namespace pm::qt {
bool inputAllowed(const QWidget* target);
}
