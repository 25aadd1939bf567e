#include "driver/qt/key_filter.h"

#include "driver/qt/input_gate.h"
#include "driver/qt/key_messages.h"
#include "pm/pmwin.h"
#include "pm/pmx_qt.h"

#include <QKeyEvent>
#include <QWidget>

namespace pm::qt {

namespace {

bool isPropagation(const QEvent* e, const QObject* watched, const QEvent* lastEvent,
                   const QObject* lastTarget) {
    if (e != lastEvent || !lastTarget) return false;
    const auto* w = qobject_cast<const QWidget*>(watched);
    const auto* last = qobject_cast<const QWidget*>(lastTarget);
    return w && last && w != last && w->isAncestorOf(last);
}

// A Qt pop-up (the open list of a drop-down box) owns the keyboard while it
// is open: its arrows, Enter and Esc choose in the list and must reach neither
// the dialog underneath nor the modal gate, which knows only PM windows.
bool insideQtPopup(const QWidget* w) {
    const QWidget* top = w->window();
    return top && top->windowType() == Qt::Popup;
}

} // namespace

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || insideQtPopup(widget) || pmx::windowFromContent(widget) == NULLHANDLE)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    CharMessage m;
    if (!dialogKeyMessage(key->key(), key->modifiers(), key->nativeScanCode(), &m)) return false;
    if (type == QEvent::ShortcutOverride) {
        // Keep Qt's own mnemonics and shortcuts out: the PM side decides.
        event->accept();
        return true;
    }
    if (isPropagation(event, watched, lastEvent_, lastTarget_.data())) return false;
    lastEvent_ = event;
    lastTarget_ = watched;
    return handleKey(widget, key);
}

bool KeyFilter::handleKey(QWidget* target, QKeyEvent* key) {
    if (!inputAllowed(target)) return true;
    CharMessage m;
    dialogKeyMessage(key->key(), key->modifiers(), key->nativeScanCode(), &m);
    HWND to = WinQueryFocus(HWND_DESKTOP);
    if (to == NULLHANDLE) to = pmx::windowFromContent(target);
    return WinSendMsg(to, WM_CHAR, m.mp1(), m.mp2()) != nullptr;
}

} // namespace pm::qt
