// WC_ENTRYFIELD: a single-line text field on QLineEdit.
//
// Styles: ES_LEFT/ES_CENTER/ES_RIGHT alignment, ES_MARGIN (a border),
// ES_READONLY, WS_DISABLED; the text always scrolls (ES_AUTOSCROLL or not).
// The text limit starts at the platform's 32 characters.
// Messages: WM_SETWINDOWPARAMS/WM_QUERYWINDOWPARAMS (the field owns its text:
// WinSetWindowText, WinQueryWindowText and the dialog item calls come here),
// EM_SETTEXTLIMIT, EM_QUERYCHANGED, EM_CLEAR, WM_SETFOCUS, WM_ENABLE, WM_CHAR.
//
// Notifications (WM_CONTROL to the owner, mp2 the field's window):
// EN_CHANGE whenever the contents change, typed or set: once per keystroke
// that changes them, once per WinSetWindowText that changes them, and not for
// a WinSetWindowText of the text the field already holds (nothing changed);
// EN_SETFOCUS and EN_KILLFOCUS when the field gains and loses the focus.
// Left and Right are the field's own keys; the other navigation keys go to the
// default processing and so to the dialog.
//
// Choices (pmx_entry.h): a QCompleter that shows the owner's list as it is,
// unfiltered; while they show, the keys go to their list first.
#include "ctl/control_util.h"
#include "ctl/standard_controls.h"
#include "pm/pmx_entry.h"
#include "win/window.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <cstring>

namespace pm {

namespace {

struct EntryState : ControlState {
    QLineEdit* edit = nullptr;
    bool changed = false;          // since the last EM_QUERYCHANGED
    QCompleter* chooser = nullptr; // made with the first choices; a child of the field
    std::vector<std::string> choices;
};

EntryState* entryOf(HWND hwnd) {
    return stateOf<EntryState>(hwnd, WC_ENTRYFIELD_ID);
}

Qt::Alignment alignmentOf(ULONG style) {
    if (style & ES_CENTER) return Qt::AlignHCenter | Qt::AlignVCenter;
    if (style & ES_RIGHT) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void textChanged(HWND hwnd) {
    EntryState* st = entryOf(hwnd);
    if (!st) return;
    SignalScope scope(st);
    st->changed = true;
    if (Window* w = windowFromHandle(hwnd))
        w->text = pmText(st->edit->text()); // what WinQueryWindowTextLength and the driver read
    notifyOwner(hwnd, EN_CHANGE, MPFROMHWND(hwnd));
}

bool create(HWND hwnd) {
    if (!widgetsAvailable()) return false;
    auto* st = new EntryState;
    ULONG style = controlStyle(hwnd);
    st->edit = new QLineEdit;
    st->content = st->edit;
    st->edit->setMaxLength(ENTRYFIELD_DEFAULT_LIMIT);
    st->edit->setAlignment(alignmentOf(style));
    st->edit->setFrame(style & ES_MARGIN);
    st->edit->setReadOnly(style & ES_READONLY);
    st->edit->setText(qtText(controlText(hwnd)));
    if (Window* w = windowFromHandle(hwnd)) w->text = pmText(st->edit->text());
    QObject::connect(st->edit, &QLineEdit::textChanged, st->edit, [hwnd] { textChanged(hwnd); });
    attachControl(hwnd, st);
    return true;
}

MRESULT setParams(EntryState* st, const WNDPARAMS* p) {
    if (!p) return MRFROMLONG(FALSE);
    if (p->fsStatus & WPM_TEXT) {
        std::size_t n = p->pszText ? strnlen(p->pszText, p->cchText) : 0;
        st->edit->setText(qtText(std::string(p->pszText ? p->pszText : "", n)));
    }
    return MRFROMLONG(TRUE);
}

MRESULT clearSelection(EntryState* st) {
    if (st->edit->isReadOnly()) return MRFROMLONG(FALSE);
    if (st->edit->hasSelectedText()) st->edit->del();
    return MRFROMLONG(TRUE);
}

MRESULT focusChanged(HWND hwnd, MPARAM mp2) {
    bool gaining = SHORT1FROMMP(mp2) != 0;
    notifyOwner(hwnd, gaining ? EN_SETFOCUS : EN_KILLFOCUS, MPFROMHWND(hwnd));
    return nullptr;
}

MRESULT character(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    KeyStroke k = keyStroke(mp1, mp2);
    bool ownKey = (k.flags & KC_KEYUP) || isVirtualKey(k, VK_LEFT) || isVirtualKey(k, VK_RIGHT) ||
                  ((k.flags & KC_CHAR) && !(k.flags & (KC_ALT | KC_VIRTUALKEY)));
    if (ownKey) return MRFROMLONG(FALSE); // Qt delivers it to the field
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

bool ownsMessage(ULONG msg) {
    switch (msg) {
    case WM_SETWINDOWPARAMS:
    case WM_QUERYWINDOWPARAMS:
    case EM_SETTEXTLIMIT:
    case EM_QUERYCHANGED:
    case EM_CLEAR: return true;
    }
    return false;
}

} // namespace

MRESULT EXPENTRY EntryFieldWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE: return MRFROMLONG(create(hwnd) ? FALSE : TRUE);
    case WM_DESTROY: detachControl(hwnd); return nullptr;
    }
    EntryState* st = entryOf(hwnd);
    if (!st) return ownsMessage(msg) ? MRFROMLONG(FALSE) : WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_SETWINDOWPARAMS: return setParams(st, static_cast<const WNDPARAMS*>(mp1));
    case WM_QUERYWINDOWPARAMS:
        return queryWindowParams(pmText(st->edit->text()), static_cast<WNDPARAMS*>(mp1));
    case EM_SETTEXTLIMIT: st->edit->setMaxLength(SHORT1FROMMP(mp1)); return MRFROMLONG(TRUE);
    case EM_QUERYCHANGED: {
        bool changed = st->changed;
        st->changed = false;
        return MRFROMLONG(changed);
    }
    case EM_CLEAR: return clearSelection(st);
    case WM_SETFOCUS: return focusChanged(hwnd, mp2);
    case WM_ENABLE: st->edit->setEnabled(SHORT1FROMMP(mp1) != 0); break;
    case WM_CHAR: return character(hwnd, mp1, mp2);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace pm

namespace pmx {

namespace {

// Not QLineEdit::setCompleter: a choice only moved to with the arrows would
// become the text at once, and its EN_CHANGE would have the owner replace the
// choices under the user's keys. Here a choice is the text only once taken.
QCompleter* chooserOf(pm::EntryState* st) {
    if (st->chooser) return st->chooser;
    QLineEdit* edit = st->edit;
    st->chooser = new QCompleter(edit);
    st->chooser->setModel(new QStringListModel(st->chooser));
    st->chooser->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    st->chooser->setWidget(edit);
    QObject::connect(st->chooser, qOverload<const QString&>(&QCompleter::activated), edit,
                     [edit](const QString& text) { edit->setText(text); });
    return st->chooser;
}

} // namespace

BOOL setEntryChoices(HWND field, const std::vector<std::string>& choices) {
    pm::EntryState* st = pm::entryOf(field);
    if (!st) return FALSE;
    st->choices = choices;
    if (choices.empty() && !st->chooser) return TRUE;
    QCompleter* chooser = chooserOf(st);
    QStringList list;
    for (const std::string& c : choices)
        list << pm::qtText(c);
    static_cast<QStringListModel*>(chooser->model())->setStringList(list);
    if (list.isEmpty() || !st->edit->hasFocus())
        chooser->popup()->hide();
    else
        chooser->complete();
    return TRUE;
}

std::vector<std::string> entryChoices(HWND field) {
    pm::EntryState* st = pm::entryOf(field);
    return st ? st->choices : std::vector<std::string>{};
}

bool entryChoicesShown(HWND field) {
    pm::EntryState* st = pm::entryOf(field);
    return st && st->chooser && st->chooser->popup()->isVisible();
}

} // namespace pmx
