// Extensions that hand out Qt types: for the host and the tests, never the plug-in.
// The widget ones work under the Qt driver only.
#pragma once

#include "os2def.h"
#include "pmx_image.h"

#include <QAccessible>
#include <QString>

#include <functional>

class QWidget;

namespace pmx {
// The Qt widget that stands for a window (Qt driver only), or nullptr.
QWidget* windowWidget(HWND hwnd);
// The window whose widget this is, or NULLHANDLE.
HWND windowFromWidget(const QWidget* widget);
// Puts a control's Qt widget into its window: made a child of the window's
// widget, kept filling it as the window moves and resizes, shown and enabled
// with it. The control keeps ownership and deletes the widget at WM_DESTROY
// (after setWindowContent(hwnd, nullptr)). Qt driver only; FALSE otherwise.
BOOL setWindowContent(HWND hwnd, QWidget* content);
// The window whose content (or whose content's descendant) this widget is.
HWND windowFromContent(const QWidget* widget);
// Everything the window and its descendants show, as on screen, top row first.
QImage grabWindow(HWND hwnd);
// What a window says of itself beyond its pixels: to a screen reader (its
// accessible role, a name that says what it shows, a description) and as a
// tooltip. Each text is asked for only when it is wanted: the name and
// description when an accessibility client reads them, the tooltip when the
// pointer rests on the window. A function left empty, or one that returns an
// empty text, gives nothing of its own (no tooltip).
struct WindowDescription {
    QAccessible::Role role = QAccessible::Client;
    std::function<QString()> name;
    std::function<QString()> description;
    std::function<QString()> toolTip;
};
// Qt driver only; FALSE otherwise. The description goes with the window.
BOOL describeWindow(HWND hwnd, WindowDescription description);
// Shows the window's tooltip now, below it, as a pointer resting on it would
// (for a window reached with the keyboard). FALSE when it has none to show.
BOOL showWindowToolTip(HWND hwnd);
// What the window shows may read otherwise now. While an accessibility client
// listens, the name is asked for and, when it changed, the client is told
// (QAccessible::NameChanged); while none listens, nothing is done.
void windowNameMayHaveChanged(HWND hwnd);
// Gives the keyboard to `hwnd`'s top-level window on purpose (a request of
// the user's that came from elsewhere, such as a desktop shortcut): raised,
// activated, and on X11 the input focus set on it directly, so that a window
// that never takes the focus from the window manager (WM_HINTS input false)
// gets it too. The PM focus is the caller's to set. FALSE without a window.
BOOL takeKeyboardFocus(HWND hwnd);
// The name the window system knows the program by: X11's WM_CLASS, the
// Wayland app id, the desktop entry a desktop matches them to. Takes effect
// when set before the first WinInitialize; "pm" otherwise.
void setProgramName(const char* name);
// Device pixels per logical pixel of the screen the desktop stands for (1
// before WinInitialize). Window positions and sizes are device pixels at any scale.
double screenScale();
// Posts msg to hwnd (mp1: the new scale in thousandths, mp2: 0) when the
// screen's scale or size changes, after every window's place on the screen
// has followed it (windows keep their device pixels). msg 0 stops; FALSE for
// an invalid window or without the Qt driver.
BOOL watchScreenScale(HWND hwnd, ULONG msg);
} // namespace pmx
