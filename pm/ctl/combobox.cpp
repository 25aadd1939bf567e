// WC_COMBOBOX: the drop-down list (CBS_DROPDOWNLIST) on a non-editable QComboBox.
//
// The window's rectangle holds the opened list too: the closed box sits at the
// top of it, one line high (the combo box keeps a fixed height, so its window
// places it at the top and shapes itself to it: the controls below stay
// visible and take their own clicks); the list opens downward over them.
//
// Styles: CBS_DROPDOWNLIST (CBS_SIMPLE and CBS_DROPDOWN are shown the same
// way), WS_DISABLED. Messages: LM_INSERTITEM (an index, LIT_END,
// LIT_SORTASCENDING, LIT_SORTDESCENDING; LIT_ERROR for an index past the end
// or no text), LM_DELETEITEM, LM_DELETEALL, LM_SELECTITEM (an index with
// TRUE selects it and shows its text; with FALSE deselects it; LIT_NONE
// removes the selection and leaves the text shown; FALSE for an index out of
// range), LM_QUERYSELECTION (the selected index whatever mp1, or LIT_NONE),
// LM_QUERYITEMCOUNT, LM_QUERYITEMTEXT, LM_QUERYITEMTEXTLENGTH, EM_CLEAR
// (empties the text shown; the selection stays), CBM_SHOWLIST,
// CBM_ISLISTSHOWING, WM_QUERYWINDOWPARAMS (the text shown), WM_CHAR, WM_ENABLE.
//
// Notifications (WM_CONTROL to the owner, mp2 the combo box's window), for the
// user's choices and for the messages alike: CBN_LBSELECT when the selected
// index changes, then CBN_EFCHANGE when the text shown changes (a choice that
// changes both sends both, in that order); CBN_SHOWLIST when the list opens.
// While the list is open every key belongs to it. When it is closed, Up and
// Down step the selection to the item before or after the one shown (from
// none shown, Down and Up both take the first item), with the same
// notifications as a choice, and stop at the ends; the other navigation keys
// (Tab, Left, Right, Enter, Escape) go to the default processing and so to
// the dialog.
#include "ctl/control_util.h"
#include "ctl/standard_controls.h"
#include "win/window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>

namespace pm {

namespace {

void listOpening(HWND hwnd);

class Combo : public QComboBox {
  public:
    explicit Combo(HWND hwnd) : hwnd_(hwnd) {}
    void showPopup() override {
        listOpening(hwnd_);
        if (stateOf<ControlState>(hwnd_, WC_COMBOBOX_ID)) // the owner may have destroyed it
            QComboBox::showPopup();
    }

  private:
    HWND hwnd_;
};

struct ComboState : ControlState {
    Combo* combo = nullptr;
    int selected = LIT_NONE;
    QString shownText; // what the entry part shows
};

ComboState* comboOf(HWND hwnd) {
    return stateOf<ComboState>(hwnd, WC_COMBOBOX_ID);
}

// The box shows `index` (-1: nothing) without Qt's own signals.
void showItem(ComboState* st, int index) {
    QSignalBlocker block(st->combo);
    st->combo->setCurrentIndex(index);
    st->shownText = index >= 0 ? st->combo->itemText(index) : QString();
}

// Selection and shown item become `select` and `shown`, with the notifications.
void change(HWND hwnd, int select, int shown) {
    ComboState* st = comboOf(hwnd);
    SignalScope scope(st);
    bool selectionChanged = st->selected != select;
    QString before = st->shownText;
    st->selected = select;
    showItem(st, shown);
    bool textChanged = before != st->shownText;
    if (selectionChanged) notifyOwner(hwnd, CBN_LBSELECT, MPFROMHWND(hwnd));
    if (textChanged && comboOf(hwnd)) notifyOwner(hwnd, CBN_EFCHANGE, MPFROMHWND(hwnd));
}

void listOpening(HWND hwnd) {
    if (ComboState* st = comboOf(hwnd)) {
        SignalScope scope(st);
        notifyOwner(hwnd, CBN_SHOWLIST, MPFROMHWND(hwnd));
    }
}

void userChose(HWND hwnd, int index) {
    // Qt has already put the item in the box; shownText still holds the old text.
    if (comboOf(hwnd)) change(hwnd, index, index);
}

bool create(HWND hwnd) {
    if (!widgetsAvailable()) return false;
    auto* st = new ComboState;
    st->combo = new Combo(hwnd);
    st->combo->setEditable(false);
    st->combo->setPlaceholderText(QString());
    st->combo->setFocusPolicy(Qt::StrongFocus);
    st->combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    st->content = st->combo;
    QObject::connect(st->combo, &QComboBox::activated, st->combo,
                     [hwnd](int index) { userChose(hwnd, index); });
    attachControl(hwnd, st);
    showItem(st, -1);
    return true;
}

int sortedPosition(ComboState* st, const QString& text, bool ascending) {
    int n = st->combo->count();
    for (int i = 0; i < n; ++i) {
        int c = QString::compare(text, st->combo->itemText(i), Qt::CaseInsensitive);
        if (ascending ? c < 0 : c > 0) return i;
    }
    return n;
}

MRESULT insertItem(ComboState* st, MPARAM mp1, MPARAM mp2) {
    if (!mp2) return MRFROMLONG(LIT_ERROR);
    QString text = qtText(static_cast<const char*>(mp2));
    int count = st->combo->count();
    int at = static_cast<SHORT>(SHORT1FROMMP(mp1));
    if (at == LIT_END)
        at = count;
    else if (at == LIT_SORTASCENDING || at == LIT_SORTDESCENDING)
        at = sortedPosition(st, text, at == LIT_SORTASCENDING);
    else if (at < 0 || at > count)
        return MRFROMLONG(LIT_ERROR);
    int shown = st->combo->currentIndex();
    {
        QSignalBlocker block(st->combo);
        st->combo->insertItem(at, text);
    }
    // Qt makes the first item of an empty box current; the box shows what it showed.
    showItem(st, shown >= at ? shown + 1 : shown);
    if (st->selected >= at) ++st->selected;
    return MRFROMLONG(at);
}

MRESULT deleteItem(ComboState* st, MPARAM mp1) {
    int at = static_cast<SHORT>(SHORT1FROMMP(mp1));
    if (at < 0 || at >= st->combo->count()) return MRFROMLONG(st->combo->count());
    int shown = st->combo->currentIndex();
    {
        QSignalBlocker block(st->combo);
        st->combo->removeItem(at);
    }
    showItem(st, shown == at ? -1 : (shown > at ? shown - 1 : shown));
    if (st->selected == at)
        st->selected = LIT_NONE;
    else if (st->selected > at)
        --st->selected;
    return MRFROMLONG(st->combo->count());
}

MRESULT deleteAll(ComboState* st) {
    {
        QSignalBlocker block(st->combo);
        st->combo->clear();
    }
    st->selected = LIT_NONE;
    showItem(st, -1);
    return MRFROMLONG(TRUE);
}

MRESULT selectItem(HWND hwnd, ComboState* st, MPARAM mp1, MPARAM mp2) {
    int index = static_cast<SHORT>(SHORT1FROMMP(mp1));
    bool select = SHORT1FROMMP(mp2) != 0;
    int shown = st->combo->currentIndex();
    if (index == LIT_NONE) {
        change(hwnd, LIT_NONE, shown);
        return MRFROMLONG(TRUE);
    }
    if (index < 0 || index >= st->combo->count()) return MRFROMLONG(FALSE);
    if (select)
        change(hwnd, index, index);
    else if (st->selected == index)
        change(hwnd, LIT_NONE, shown);
    return MRFROMLONG(TRUE);
}

MRESULT queryItemText(ComboState* st, MPARAM mp1, MPARAM mp2) {
    int index = static_cast<SHORT>(SHORT1FROMMP(mp1));
    int cchMax = SHORT2FROMMP(mp1);
    char* buffer = static_cast<char*>(mp2);
    if (!buffer || cchMax <= 0) return MRFROMLONG(0);
    buffer[0] = '\0';
    if (index < 0 || index >= st->combo->count()) return MRFROMLONG(0);
    std::string text = pmText(st->combo->itemText(index));
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(cchMax - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return MRFROMLONG(static_cast<LONG>(n));
}

MRESULT queryItemTextLength(ComboState* st, MPARAM mp1) {
    int index = static_cast<SHORT>(SHORT1FROMMP(mp1));
    if (index < 0 || index >= st->combo->count()) return MRFROMLONG(LIT_ERROR);
    return MRFROMLONG(static_cast<LONG>(pmText(st->combo->itemText(index)).size()));
}

MRESULT showList(ComboState* st, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) == 0) {
        st->combo->hidePopup();
        return MRFROMLONG(TRUE);
    }
    SignalScope scope(st);
    st->combo->showPopup();
    return MRFROMLONG(TRUE);
}

bool listShowing(ComboState* st) {
    return st->combo->view() && st->combo->view()->isVisible();
}

// Up or Down on the closed box: the item before or after the one shown.
MRESULT step(HWND hwnd, ComboState* st, bool forward) {
    const int count = st->combo->count();
    const int shown = st->combo->currentIndex();
    if (count == 0) return MRFROMLONG(TRUE);
    const int next = shown < 0 ? 0 : std::clamp(shown + (forward ? 1 : -1), 0, count - 1);
    if (next != shown || st->selected != next) change(hwnd, next, next);
    return MRFROMLONG(TRUE);
}

MRESULT character(HWND hwnd, ComboState* st, MPARAM mp1, MPARAM mp2) {
    if (listShowing(st) || (SHORT1FROMMP(mp1) & KC_KEYUP))
        return MRFROMLONG(FALSE); // Qt delivers it to the open list
    const KeyStroke k = keyStroke(mp1, mp2);
    const bool plain = !(k.flags & (KC_ALT | KC_CTRL));
    if (plain && (isVirtualKey(k, VK_UP) || isVirtualKey(k, VK_DOWN)))
        return step(hwnd, st, isVirtualKey(k, VK_DOWN));
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT listMessage(HWND hwnd, ComboState* st, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case LM_INSERTITEM: return insertItem(st, mp1, mp2);
    case LM_DELETEITEM: return deleteItem(st, mp1);
    case LM_DELETEALL: return deleteAll(st);
    case LM_SELECTITEM: return selectItem(hwnd, st, mp1, mp2);
    case LM_QUERYSELECTION: return MRFROMLONG(st->selected);
    case LM_QUERYITEMCOUNT: return MRFROMLONG(st->combo->count());
    case LM_QUERYITEMTEXT: return queryItemText(st, mp1, mp2);
    case LM_QUERYITEMTEXTLENGTH: return queryItemTextLength(st, mp1);
    case EM_CLEAR: change(hwnd, st->selected, -1); return MRFROMLONG(TRUE);
    case CBM_SHOWLIST: return showList(st, mp1);
    case CBM_ISLISTSHOWING: return MRFROMLONG(listShowing(st));
    case WM_QUERYWINDOWPARAMS:
        return queryWindowParams(pmText(st->shownText), static_cast<WNDPARAMS*>(mp1));
    case WM_SETWINDOWPARAMS: return MRFROMLONG(FALSE); // a drop-down list shows only items
    case WM_CHAR: return character(hwnd, st, mp1, mp2);
    case WM_ENABLE: st->content->setEnabled(SHORT1FROMMP(mp1) != 0); break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT failure(ULONG msg) {
    switch (msg) {
    case LM_INSERTITEM:
    case LM_QUERYITEMTEXTLENGTH: return MRFROMLONG(LIT_ERROR);
    case LM_QUERYSELECTION: return MRFROMLONG(LIT_NONE);
    }
    return MRFROMLONG(0);
}

bool ownsMessage(ULONG msg) {
    return (msg >= LM_QUERYITEMCOUNT && msg <= LM_DELETEALL) || msg == EM_CLEAR ||
           msg == CBM_SHOWLIST || msg == CBM_ISLISTSHOWING || msg == WM_QUERYWINDOWPARAMS ||
           msg == WM_SETWINDOWPARAMS;
}

} // namespace

MRESULT EXPENTRY ComboBoxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE: return MRFROMLONG(create(hwnd) ? FALSE : TRUE);
    case WM_DESTROY: detachControl(hwnd); return nullptr;
    }
    if (ComboState* st = comboOf(hwnd)) return listMessage(hwnd, st, msg, mp1, mp2);
    return ownsMessage(msg) ? failure(msg) : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace pm
