// What every standard control shares: its per-window state, the link between
// the window and its Qt widget, notifications to the owner, key decoding and
// text conversion.
#pragma once

#include "driver/qt/qt_mnemonic.h"
#include "pm/pmwin.h"
#include "win/window_params.h"

#include <QString>
#include <string>

class QWidget;

namespace pm {

// A control's state, kept in Window::controlData from WM_CREATE to WM_DESTROY.
struct ControlState {
    virtual ~ControlState() = default;
    HWND hwnd = NULLHANDLE;
    QWidget* content = nullptr; // the widget inside the window; owned here
    int busy = 0;               // widget signal handlers in progress
    bool dead = false;          // WM_DESTROY came while busy
};

// Controls own widgets: they need a QApplication (the Qt driver's).
bool widgetsAvailable();

// The state of a live window of class wcId, or nullptr (bad handle, other class,
// not yet created or already destroyed).
ControlState* controlStateOf(HWND hwnd, ULONG wcId);
template <class S> S* stateOf(HWND hwnd, ULONG wcId) {
    return static_cast<S*>(controlStateOf(hwnd, wcId));
}

// WM_CREATE: stores the state and puts its content widget into the window.
void attachControl(HWND hwnd, ControlState* state);
// WM_DESTROY: takes the widget out of the window and frees it and the state.
// A widget whose signal is being handled is freed once that handler returns.
void detachControl(HWND hwnd);

// Held by every handler of a widget signal, around its sends to the owner: the
// owner may destroy the control meanwhile, and the widget must outlive the
// signal it is emitting.
class SignalScope {
  public:
    explicit SignalScope(ControlState* state);
    ~SignalScope();
    SignalScope(const SignalScope&) = delete;
    SignalScope& operator=(const SignalScope&) = delete;

  private:
    ControlState* state_;
};

USHORT controlId(HWND hwnd);
ULONG controlStyle(HWND hwnd);
std::string controlText(HWND hwnd);
// WM_CONTROL (id, code) sent to the owner; its result, 0 without an owner.
MRESULT notifyOwner(HWND hwnd, USHORT code, MPARAM mp2);

// WM_CHAR parameters.
struct KeyStroke {
    USHORT flags; // KC_*
    USHORT vk;    // VK_* when flags has KC_VIRTUALKEY, else 0
    USHORT ch;
};
KeyStroke keyStroke(MPARAM mp1, MPARAM mp2);
bool isVirtualKey(const KeyStroke& k, USHORT vk);

// Texts travel as UTF-8 bytes between the window record and the widgets.
QString qtText(const std::string& text);
std::string pmText(const QString& text);
// "~x" marks x as the mnemonic: qtMnemonicText and richMnemonicText
// (driver/qt/mnemonic.h), mnemonicOf (win/mnemonic.h).

// Statics, buttons and the slider sit on the dialog's pale grey.
void useDialogBackground(QWidget* widget);

} // namespace pm
