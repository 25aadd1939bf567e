// While an application-modal window (an FS_SYSMODAL frame) is open, input
// reaches only it. Qt enforces this for real input; this check also covers
// events sent straight to a widget.
#pragma once

class QWidget;

namespace pm::qt {
// Set on the top-level widget of an FS_SYSMODAL frame.
inline constexpr char kSysModalProperty[] = "pmSysModal";
bool inputAllowed(const QWidget* target);
} // namespace pm::qt
