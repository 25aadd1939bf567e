/*
 * Ties a control's heap-allocated state to its window record through Window::controlData, from
 * attachControl to detachControl. In between, message handlers reach the state through
 * controlStateOf. The busy count and dead flag, shared by detachControl and SignalScope, settle
 * who frees state and widget: detachControl at once when no scope is open, otherwise the last
 * scope to close. The other helpers read the window record, notify the owner, decode keys, convert
 * text and colour widgets.
 */
#include "ctl/control_util.h"
#include "driver/qt/deferred_delete.h"

#include "pm/pmgpi.h"
#include "pm/pmx_colors.h"
#include "pm/pmx_qt.h"
#include "win/window.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace pm {

bool widgetsAvailable() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

ControlState* controlStateOf(HWND hwnd, ULONG wcId) {
    Window* w = windowFromHandle(hwnd);
    // stateOf casts the result to the class's own state type unchecked, so this comparison is what
    // keeps that cast valid.
    if (!w || !w->cls || w->cls->predefined != wcId) return nullptr;
    auto* state = static_cast<ControlState*>(w->controlData);
    return state && !state->dead ? state : nullptr;
}

void attachControl(HWND hwnd, ControlState* state) {
    Window* w = windowFromHandle(hwnd);
    state->hwnd = hwnd;
    w->controlData = state;
    state->content->setEnabled(!(w->style & WS_DISABLED));
    pmx::setWindowContent(hwnd, state->content);
}

namespace {

// deferWidget is true when the last SignalScope closes: the widget may still be emitting its
// signal, and deleting it here would return into a destroyed object.
void freeControl(ControlState* state, bool deferWidget) {
    if (QWidget* content = state->content) {
        if (deferWidget) {
            content->hide();
            content->setParent(nullptr);
            pm::qt::deleteLaterFromWait(content);
        } else {
            delete content;
        }
    }
    delete state;
}

} // namespace

void detachControl(HWND hwnd) {
    Window* w = windowFromHandle(hwnd);
    if (!w || !w->controlData) return;
    auto* state = static_cast<ControlState*>(w->controlData);
    // Cleared before the widget is taken out, so a message arriving meanwhile finds no state.
    w->controlData = nullptr;
    pmx::setWindowContent(hwnd, nullptr);
    if (state->busy > 0) {
        state->dead = true; // SignalScope frees it
        if (state->content) state->content->hide();
        return;
    }
    freeControl(state, false);
}

SignalScope::SignalScope(ControlState* state) : state_(state) {
    if (state_) ++state_->busy;
}

SignalScope::~SignalScope() {
    if (!state_) return;
    // Scopes nest: a calendar month step holds one in showMonthOf and another in notifyMonth, so
    // busy runs 1, 2, 1, 0, and a state marked dead at 2 is freed only at 0.
    if (--state_->busy == 0 && state_->dead) freeControl(state_, true);
}

USHORT controlId(HWND hwnd) {
    Window* w = windowFromHandle(hwnd);
    return w ? static_cast<USHORT>(w->id) : 0;
}

ULONG controlStyle(HWND hwnd) {
    Window* w = windowFromHandle(hwnd);
    return w ? w->style : 0;
}

std::string controlText(HWND hwnd) {
    Window* w = windowFromHandle(hwnd);
    return w ? w->text : std::string();
}

MRESULT notifyOwner(HWND hwnd, USHORT code, MPARAM mp2) {
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    if (!owner) return nullptr;
    return WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(controlId(hwnd), code), mp2);
}

KeyStroke keyStroke(MPARAM mp1, MPARAM mp2) {
    KeyStroke k{};
    k.flags = SHORT1FROMMP(mp1);
    k.ch = SHORT1FROMMP(mp2);
    k.vk = (k.flags & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
    return k;
}

bool isVirtualKey(const KeyStroke& k, USHORT vk) {
    return (k.flags & KC_VIRTUALKEY) && k.vk == vk;
}

QString qtText(const std::string& text) {
    // Passing the size keeps text after an embedded zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string pmText(const QString& text) {
    return text.toUtf8().toStdString();
}

void useDialogBackground(QWidget* widget) {
    std::uint32_t rgb = 0xcccccc;
    pmx::colorRgb(CLR_PALEGRAY, &rgb);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(rgb));
    widget->setPalette(pal);
    // Qt's buttons fill with the Button role; on a dialog they stand on its grey.
    widget->setBackgroundRole(QPalette::Window);
    // Without this a child widget does not paint the Window colour set above.
    widget->setAutoFillBackground(true);
}

} // namespace pm
