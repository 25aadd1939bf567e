// WC_SLIDER: a linear slider on QSlider, with two arrow buttons beside it.
//
// Control data: SLDCDATA (cbSize at least 12; the increments of the primary
// scale, SLS_PRIMARYSCALE1 or SLS_PRIMARYSCALE2, at least 1). Without it, or
// with a primary scale of no increments, the window is refused (WinCreateWindow
// fails): a slider has no positions without a scale.
// Styles: SLS_HORIZONTAL/SLS_VERTICAL, SLS_HOMELEFT/SLS_HOMERIGHT (home is
// increment 0), SLS_BUTTONSLEFT/SLS_BUTTONSRIGHT (for a vertical slider: below
// and above), SLS_READONLY (the user cannot move the arm), WS_DISABLED. The arm
// always stands on an increment, so SLS_SNAPTOINCREMENT changes nothing.
// Spacing, scale texts, ticks and detents are not drawn.
//
// Messages: SLM_SETSLIDERINFO and SLM_QUERYSLIDERINFO with
// MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE): the arm position as
// an increment, 0..increments-1. A position outside that range is refused
// (FALSE): the arm stays where it is and nothing is notified, so a dialog that
// shows a stored value the scale cannot hold leaves that value as it was.
// Other attributes fail (FALSE, 0). WM_SETFOCUS, WM_CHAR, WM_ENABLE.
//
// Notifications (WM_CONTROL to the owner): SLN_SLIDERTRACK for every step of
// the arm while the user drags it, SLN_CHANGE once the arm stands at a new
// position: at the end of a drag that moved it, on an arrow button, an arrow
// key or a click beside the arm, and on an SLM_SETSLIDERINFO that moves it;
// both with mp2 the new position (increments). SLN_SETFOCUS and SLN_KILLFOCUS
// with mp2 the slider's window. The arrow keys along the slider belong to it;
// the other navigation keys go to the default processing and so to the dialog.
#include "ctl/control_util.h"
#include "ctl/standard_controls.h"
#include "win/window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

namespace pm {

namespace {

class ArmSlider : public QSlider {
  public:
    using QSlider::QSlider;
    bool readOnly = false;

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (readOnly)
            e->ignore();
        else
            QSlider::mousePressEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (readOnly)
            e->ignore();
        else
            QSlider::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override {
        if (readOnly)
            e->ignore();
        else
            QSlider::wheelEvent(e);
    }
};

// The slider and its arrow buttons, laid out in the window.
class SliderContent : public QWidget {
  public:
    SliderContent(ArmSlider* slider, QToolButton* back, QToolButton* forward, bool buttonsFirst)
        : slider_(slider), back_(back), forward_(forward), buttonsFirst_(buttonsFirst) {
        slider_->setParent(this);
        if (back_) {
            back_->setParent(this);
            forward_->setParent(this);
        }
        setFocusProxy(slider_);
    }

  protected:
    void resizeEvent(QResizeEvent*) override {
        bool horizontal = slider_->orientation() == Qt::Horizontal;
        int along = horizontal ? width() : height();
        int across = horizontal ? height() : width();
        int button = back_ ? std::min(across, along / 3) : 0;
        int sliderStart = buttonsFirst_ ? 2 * button : 0;
        int buttonStart = buttonsFirst_ ? 0 : along - 2 * button;
        place(slider_, sliderStart, along - 2 * button, across, horizontal);
        if (back_) {
            place(back_, buttonStart, button, across, horizontal);
            place(forward_, buttonStart + button, button, across, horizontal);
        }
    }

  private:
    // `start` and `length` along the slider; vertical ones count from the bottom.
    void place(QWidget* w, int start, int length, int across, bool horizontal) {
        if (horizontal)
            w->setGeometry(start, 0, length, across);
        else
            w->setGeometry(0, height() - start - length, across, length);
    }

    ArmSlider* slider_;
    QToolButton* back_;
    QToolButton* forward_;
    bool buttonsFirst_;
};

struct SliderState : ControlState {
    ArmSlider* slider = nullptr;
    int dragStart = 0;
};

SliderState* sliderOf(HWND hwnd) {
    return stateOf<SliderState>(hwnd, WC_SLIDER_ID);
}

void notify(HWND hwnd, USHORT code, int position) {
    if (SliderState* st = sliderOf(hwnd)) {
        SignalScope scope(st);
        notifyOwner(hwnd, code, MPFROMLONG(position));
    }
}

int incrementsOf(const SLDCDATA* data, ULONG style) {
    if (!data || data->cbSize < sizeof(SLDCDATA)) return 0;
    return (style & SLS_PRIMARYSCALE2) ? data->usScale2Increments : data->usScale1Increments;
}

QToolButton* arrowButton(Qt::ArrowType arrow, bool enabled) {
    auto* b = new QToolButton;
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(enabled);
    return b;
}

void connectSlider(HWND hwnd, ArmSlider* s) {
    QObject::connect(s, &QSlider::sliderPressed, s, [hwnd] {
        if (SliderState* st = sliderOf(hwnd)) st->dragStart = st->slider->value();
    });
    QObject::connect(s, &QSlider::sliderMoved, s,
                     [hwnd](int v) { notify(hwnd, SLN_SLIDERTRACK, v); });
    QObject::connect(s, &QSlider::sliderReleased, s, [hwnd] {
        SliderState* st = sliderOf(hwnd);
        if (st && st->slider->value() != st->dragStart)
            notify(hwnd, SLN_CHANGE, st->slider->value());
    });
    QObject::connect(s, &QSlider::valueChanged, s, [hwnd](int v) {
        SliderState* st = sliderOf(hwnd);
        if (st && !st->slider->isSliderDown()) notify(hwnd, SLN_CHANGE, v);
    });
}

void connectButton(QToolButton* b, ArmSlider* s, QAbstractSlider::SliderAction action) {
    QObject::connect(b, &QToolButton::clicked, s, [s, action] { s->triggerAction(action); });
}

QWidget* makeContent(HWND hwnd, SliderState* st, ULONG style, int increments) {
    bool vertical = style & SLS_VERTICAL;
    bool readOnly = style & SLS_READONLY;
    st->slider = new ArmSlider(vertical ? Qt::Vertical : Qt::Horizontal);
    st->slider->setRange(0, increments - 1);
    st->slider->setSingleStep(1);
    st->slider->setPageStep(std::max(1, increments / 10));
    st->slider->setTracking(true);
    st->slider->setInvertedAppearance(style & SLS_HOMERIGHT);
    st->slider->setInvertedControls(style & SLS_HOMERIGHT);
    st->slider->readOnly = readOnly;
    st->slider->setFocusPolicy(Qt::StrongFocus);
    connectSlider(hwnd, st->slider);
    QToolButton* back = nullptr;
    QToolButton* forward = nullptr;
    if (style & (SLS_BUTTONSLEFT | SLS_BUTTONSRIGHT)) {
        back = arrowButton(vertical ? Qt::DownArrow : Qt::LeftArrow, !readOnly);
        forward = arrowButton(vertical ? Qt::UpArrow : Qt::RightArrow, !readOnly);
        bool home = !(style & SLS_HOMERIGHT) || vertical;
        connectButton(back, st->slider,
                      home ? QAbstractSlider::SliderSingleStepSub
                           : QAbstractSlider::SliderSingleStepAdd);
        connectButton(forward, st->slider,
                      home ? QAbstractSlider::SliderSingleStepAdd
                           : QAbstractSlider::SliderSingleStepSub);
    }
    auto* content = new SliderContent(st->slider, back, forward, style & SLS_BUTTONSLEFT);
    useDialogBackground(content);
    return content;
}

bool create(HWND hwnd, const SLDCDATA* data) {
    ULONG style = controlStyle(hwnd);
    int increments = incrementsOf(data, style);
    if (!widgetsAvailable() || increments < 1) return false;
    auto* st = new SliderState;
    st->content = makeContent(hwnd, st, style, increments);
    attachControl(hwnd, st);
    return true;
}

bool armByIncrement(MPARAM mp1) {
    return SHORT1FROMMP(mp1) == SMA_SLIDERARMPOSITION && SHORT2FROMMP(mp1) == SMA_INCREMENTVALUE;
}

MRESULT setArm(SliderState* st, MPARAM mp1, MPARAM mp2) {
    if (!armByIncrement(mp1)) return MRFROMLONG(FALSE);
    const auto wanted = static_cast<LONG>(LONGFROMMP(mp2));
    if (wanted < 0 || wanted > st->slider->maximum()) return MRFROMLONG(FALSE);
    SignalScope scope(st);
    st->slider->setValue(wanted);
    return MRFROMLONG(TRUE);
}

MRESULT character(HWND hwnd, SliderState* st, MPARAM mp1, MPARAM mp2) {
    KeyStroke k = keyStroke(mp1, mp2);
    bool horizontal = st->slider->orientation() == Qt::Horizontal;
    bool ownKey =
        (k.flags & KC_KEYUP) || (horizontal ? isVirtualKey(k, VK_LEFT) || isVirtualKey(k, VK_RIGHT)
                                            : isVirtualKey(k, VK_UP) || isVirtualKey(k, VK_DOWN));
    if (ownKey) return MRFROMLONG(FALSE); // Qt delivers it to the slider
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT sliderMessage(HWND hwnd, SliderState* st, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case SLM_SETSLIDERINFO: return setArm(st, mp1, mp2);
    case SLM_QUERYSLIDERINFO:
        // Where the arm stands, also while it is dragged: Qt tells of each
        // step of a drag before the value follows the arm.
        return armByIncrement(mp1) ? MRFROMLONG(st->slider->sliderPosition()) : MRFROMLONG(0);
    case WM_SETFOCUS:
        notifyOwner(hwnd, SHORT1FROMMP(mp2) ? SLN_SETFOCUS : SLN_KILLFOCUS, MPFROMHWND(hwnd));
        return nullptr;
    case WM_CHAR: return character(hwnd, st, mp1, mp2);
    case WM_ENABLE: st->content->setEnabled(SHORT1FROMMP(mp1) != 0); break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

MRESULT EXPENTRY SliderWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE:
        return MRFROMLONG(create(hwnd, static_cast<const SLDCDATA*>(mp1)) ? FALSE : TRUE);
    case WM_DESTROY: detachControl(hwnd); return nullptr;
    }
    if (SliderState* st = sliderOf(hwnd)) return sliderMessage(hwnd, st, msg, mp1, mp2);
    if (msg == SLM_SETSLIDERINFO || msg == SLM_QUERYSLIDERINFO) return MRFROMLONG(0);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace pm
