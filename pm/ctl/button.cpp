// WC_BUTTON: push buttons, radio buttons and check boxes on Qt buttons.
//
// Styles: BS_PUSHBUTTON (QPushButton; BS_DEFAULT draws it as the default
// button; with the focus it shows a focus frame inside), BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_AUTORADIOBUTTON,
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
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <cctype>

namespace pm {

namespace {

// What a click does to a button's state by itself.
enum class AutoState {
    None,   // the owner decides (BS_CHECKBOX, BS_RADIOBUTTON, push buttons)
    Toggle, // checked <-> unchecked
    Check,  // checked, and the rest of its dialog group unchecked
};

// How the owner hears of a click.
enum class Notice {
    Command, // WM_COMMAND (id, CMDSRC_PUSHBUTTON, fPointer)
    Clicked, // WM_CONTROL (id, BN_CLICKED), mp2 the button
};

// One row per primary style: everything that style decides.
struct ButtonKind {
    ULONG style;
    QAbstractButton* (*makeWidget)(const ButtonKind& kind);
    AutoState autoState;
    Notice notice;
    bool radio;      // one of a group of which one is checked (BM_QUERYCHECKINDEX)
    bool canDefault; // may be the dialog's default button (BS_DEFAULT, BM_SETDEFAULT);
                     // the others stand on the dialog's grey
};

// The state change of a click, for the kinds that change by themselves.
void nextState(QAbstractButton* b, const ButtonKind& kind) {
    if (kind.autoState == AutoState::Toggle)
        b->setChecked(!b->isChecked());
    else if (kind.autoState == AutoState::Check)
        b->setChecked(true);
}

// A Qt button whose click changes its state the platform's way.
template <class Base> class StateButton : public Base {
  public:
    explicit StateButton(const ButtonKind& kind) : kind_(kind) { this->setCheckable(true); }

  protected:
    void nextCheckState() override { nextState(this, kind_); }
    // The whole window takes the click, not only the box and its text.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

  private:
    const ButtonKind& kind_;
};

class PushButton : public QPushButton {
  public:
    bool releasingMouse = false;

  protected:
    // The focus is shown as a frame inside the button, as the platform draws
    // it: the style's own sign of it may look like a default button's.
    void paintEvent(QPaintEvent* e) override {
        QPushButton::paintEvent(e);
        if (!hasFocus()) return;
        QStyleOptionButton option;
        initStyleOption(&option);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        frame.backgroundColor = palette().color(QPalette::Button);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        releasingMouse = true;
        QPushButton::mouseReleaseEvent(e);
        releasingMouse = false;
    }
};

QAbstractButton* makePushButton(const ButtonKind&) {
    return new PushButton;
}

QAbstractButton* makeCheckBox(const ButtonKind& kind) {
    return new StateButton<QCheckBox>(kind);
}

QAbstractButton* makeRadioButton(const ButtonKind& kind) {
    auto* radio = new StateButton<QRadioButton>(kind);
    radio->setAutoExclusive(false); // the group is the dialog's (WS_GROUP), not Qt's
    return radio;
}

const ButtonKind kButtonKinds[] = {
    {BS_PUSHBUTTON, makePushButton, AutoState::None, Notice::Command, false, true},
    {BS_CHECKBOX, makeCheckBox, AutoState::None, Notice::Clicked, false, false},
    {BS_AUTOCHECKBOX, makeCheckBox, AutoState::Toggle, Notice::Clicked, false, false},
    {BS_RADIOBUTTON, makeRadioButton, AutoState::None, Notice::Clicked, true, false},
    {BS_AUTORADIOBUTTON, makeRadioButton, AutoState::Check, Notice::Clicked, true, false},
};

// An unknown primary style makes a push button.
const ButtonKind& kindOf(ULONG style) {
    for (const ButtonKind& k : kButtonKinds)
        if (k.style == (style & BS_PRIMARYSTYLES)) return k;
    return kButtonKinds[0];
}

struct ButtonState : ControlState {
    const ButtonKind* kind = &kButtonKinds[0];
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
        if (h != hwnd && other && other->kind->radio && other->button->isChecked())
            WinSendMsg(h, BM_SETCHECK, MPFROMSHORT(0), nullptr);
    }
}

// What follows a click once the button's own state has changed.
void clicked(HWND hwnd, bool pointer) {
    ButtonState* st = buttonOf(hwnd);
    if (!st) return;
    if (st->kind->notice == Notice::Command) {
        HWND owner = WinQueryWindow(hwnd, QW_OWNER);
        if (owner)
            WinSendMsg(owner, WM_COMMAND, MPFROMSHORT(controlId(hwnd)),
                       MPFROM2SHORT(CMDSRC_PUSHBUTTON, pointer ? TRUE : FALSE));
        return;
    }
    if (st->kind->autoState == AutoState::Check && st->button->isChecked())
        uncheckGroupSiblings(hwnd);
    notifyOwner(hwnd, BN_CLICKED, MPFROMHWND(hwnd));
}

bool create(HWND hwnd) {
    if (!widgetsAvailable()) return false;
    auto* st = new ButtonState;
    ULONG style = controlStyle(hwnd);
    st->kind = &kindOf(style);
    st->button = st->kind->makeWidget(*st->kind);
    st->content = st->button;
    if (st->kind->canDefault)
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
        if (item && item->kind->radio && item->button->isChecked())
            return MRFROMLONG(static_cast<LONG>(i));
    }
    return MRFROMLONG(-1);
}

MRESULT setDefault(ButtonState* st, MPARAM mp1) {
    if (!st->kind->canDefault) return MRFROMLONG(FALSE);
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
        nextState(st->button, *st->kind);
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
