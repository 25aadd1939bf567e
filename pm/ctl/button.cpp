// WC_BUTTON: push buttons, radio buttons and check boxes on Qt buttons.
//
// Styles: BS_PUSHBUTTON (QPushButton; BS_DEFAULT draws it as the default
// button), BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_AUTORADIOBUTTON,
// WS_DISABLED. Messages: BM_CLICK, BM_QUERYCHECK, BM_SETCHECK,
// BM_QUERYCHECKINDEX, BM_SETDEFAULT, BM_QUERYHILITE, BM_SETHILITE,
// WM_MATCHMNEMONIC, WM_ENABLE, WM_SETWINDOWPARAMS (new text); WM_CHAR goes to
// the default processing, so the dialog gets every navigation key.
//
// A click (the user's, or BM_CLICK, which acts even on a disabled button):
// a push button sends WM_COMMAND (id, MPFROM2SHORT(CMDSRC_PUSHBUTTON, fPointer))
// to its owner, fPointer TRUE for the mouse; the other kinds send WM_CONTROL
// (id, BN_CLICKED) with mp2 the button's window, after the state has changed.
// An automatic radio button becomes the checked one of its dialog group (see
// dialog_group.h): Qt's own exclusivity is off, since it knows nothing of
// WS_GROUP. BM_SETCHECK changes the state without notifying.
#include "ctl/control_util.h"
#include "ctl/dialog_group.h"
#include "ctl/standard_controls.h"
#include "win/window.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <cctype>

namespace pm {

namespace {

enum class Kind { Push, Check, AutoCheck, Radio, AutoRadio };

Kind kindOf(ULONG style) {
    switch (style & BS_PRIMARYSTYLES) {
    case BS_CHECKBOX: return Kind::Check;
    case BS_AUTOCHECKBOX: return Kind::AutoCheck;
    case BS_RADIOBUTTON: return Kind::Radio;
    case BS_AUTORADIOBUTTON: return Kind::AutoRadio;
    default: return Kind::Push;
    }
}

bool isRadio(Kind k) {
    return k == Kind::Radio || k == Kind::AutoRadio;
}

// The state change of a click, for the kinds that change by themselves.
void nextState(QAbstractButton* b, Kind kind) {
    if (kind == Kind::AutoCheck)
        b->setChecked(!b->isChecked());
    else if (kind == Kind::AutoRadio)
        b->setChecked(true);
}

// A Qt button whose click changes its state the platform's way.
template <class Base> class StateButton : public Base {
  public:
    explicit StateButton(Kind kind) : kind_(kind) { this->setCheckable(true); }

  protected:
    void nextCheckState() override { nextState(this, kind_); }
    // The whole window takes the click, not only the box and its text.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

  private:
    Kind kind_;
};

class PushButton : public QPushButton {
  public:
    bool releasingMouse = false;

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        releasingMouse = true;
        QPushButton::mouseReleaseEvent(e);
        releasingMouse = false;
    }
};

struct ButtonState : ControlState {
    Kind kind = Kind::Push;
    QAbstractButton* button = nullptr;
};

ButtonState* buttonOf(HWND hwnd) {
    return stateOf<ButtonState>(hwnd, WC_BUTTON_ID);
}

void showText(ButtonState* st) {
    st->button->setText(qtMnemonicText(controlText(st->hwnd)));
    // The dialog handles Alt+letter itself; a Qt shortcut would click twice.
    st->button->setShortcut(QKeySequence());
}

void uncheckGroupSiblings(HWND hwnd) {
    for (HWND h : dialogGroupOf(hwnd)) {
        ButtonState* other = buttonOf(h);
        if (h != hwnd && other && isRadio(other->kind) && other->button->isChecked())
            WinSendMsg(h, BM_SETCHECK, MPFROMSHORT(0), nullptr);
    }
}

// What follows a click once the button's own state has changed.
void clicked(HWND hwnd, bool pointer) {
    ButtonState* st = buttonOf(hwnd);
    if (!st) return;
    if (st->kind == Kind::Push) {
        HWND owner = WinQueryWindow(hwnd, QW_OWNER);
        if (owner)
            WinSendMsg(owner, WM_COMMAND, MPFROMSHORT(controlId(hwnd)),
                       MPFROM2SHORT(CMDSRC_PUSHBUTTON, pointer ? TRUE : FALSE));
        return;
    }
    if (st->kind == Kind::AutoRadio && st->button->isChecked()) uncheckGroupSiblings(hwnd);
    notifyOwner(hwnd, BN_CLICKED, MPFROMHWND(hwnd));
}

QAbstractButton* makeButton(Kind kind) {
    switch (kind) {
    case Kind::Push: return new PushButton;
    case Kind::Check:
    case Kind::AutoCheck: return new StateButton<QCheckBox>(kind);
    case Kind::Radio:
    case Kind::AutoRadio: {
        auto* radio = new StateButton<QRadioButton>(kind);
        radio->setAutoExclusive(false);
        return radio;
    }
    }
    return nullptr;
}

bool create(HWND hwnd) {
    if (!widgetsAvailable()) return false;
    auto* st = new ButtonState;
    ULONG style = controlStyle(hwnd);
    st->kind = kindOf(style);
    st->button = makeButton(st->kind);
    st->content = st->button;
    if (st->kind == Kind::Push)
        static_cast<QPushButton*>(st->button)->setDefault(style & BS_DEFAULT);
    else
        useDialogBackground(st->button);
    st->button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(st->button, &QAbstractButton::clicked, st->button, [hwnd] {
        ButtonState* now = buttonOf(hwnd);
        if (!now) return;
        SignalScope scope(now);
        auto* push = dynamic_cast<PushButton*>(now->button);
        clicked(hwnd, push ? push->releasingMouse : true);
    });
    attachControl(hwnd, st);
    showText(st);
    return true;
}

MRESULT setCheck(ButtonState* st, MPARAM mp1) {
    BOOL previous = st->button->isChecked();
    st->button->setChecked(SHORT1FROMMP(mp1) != 0);
    return MRFROMSHORT(previous);
}

MRESULT queryCheckIndex(HWND hwnd) {
    std::vector<HWND> group = dialogGroupOf(hwnd);
    for (std::size_t i = 0; i < group.size(); ++i) {
        ButtonState* item = buttonOf(group[i]);
        if (item && isRadio(item->kind) && item->button->isChecked())
            return MRFROMLONG(static_cast<LONG>(i));
    }
    return MRFROMLONG(-1);
}

MRESULT setDefault(ButtonState* st, MPARAM mp1) {
    if (st->kind != Kind::Push) return MRFROMLONG(FALSE);
    bool on = SHORT1FROMMP(mp1) != 0;
    Window* w = windowFromHandle(st->hwnd);
    w->style = on ? (w->style | BS_DEFAULT) : (w->style & ~BS_DEFAULT);
    static_cast<QPushButton*>(st->button)->setDefault(on);
    return MRFROMLONG(TRUE);
}

MRESULT matchMnemonic(HWND hwnd, MPARAM mp1) {
    char m = mnemonicOf(controlText(hwnd));
    char c = static_cast<char>(std::tolower(SHORT1FROMMP(mp1) & 0xff));
    return MRFROMLONG(m != 0 && m == c);
}

MRESULT stateMessage(ButtonState* st, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case BM_CLICK:
        nextState(st->button, st->kind);
        clicked(hwnd, false);
        return nullptr;
    case BM_QUERYCHECK: return MRFROMSHORT(st->button->isChecked() ? 1 : 0);
    case BM_SETCHECK: return setCheck(st, mp1);
    case BM_QUERYCHECKINDEX: return queryCheckIndex(hwnd);
    case BM_SETDEFAULT: return setDefault(st, mp1);
    case BM_QUERYHILITE: return MRFROMSHORT(st->button->isDown() ? 1 : 0);
    case BM_SETHILITE: {
        BOOL previous = st->button->isDown();
        st->button->setDown(SHORT1FROMMP(mp1) != 0);
        return MRFROMSHORT(previous);
    }
    case WM_ENABLE: st->button->setEnabled(SHORT1FROMMP(mp1) != 0); break;
    case WM_SETWINDOWPARAMS: {
        MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
        if (ButtonState* still = buttonOf(hwnd)) showText(still);
        return r;
    }
    case WM_MATCHMNEMONIC: return matchMnemonic(hwnd, mp1);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

MRESULT EXPENTRY ButtonWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE: return MRFROMLONG(create(hwnd) ? FALSE : TRUE);
    case WM_DESTROY: detachControl(hwnd); return nullptr;
    }
    if (ButtonState* st = buttonOf(hwnd)) return stateMessage(st, hwnd, msg, mp1, mp2);
    switch (msg) {
    case BM_CLICK:
    case BM_QUERYCHECK:
    case BM_SETCHECK:
    case BM_SETDEFAULT:
    case BM_QUERYHILITE:
    case BM_SETHILITE: return nullptr;
    case BM_QUERYCHECKINDEX: return MRFROMLONG(-1);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace pm
