// WC_STATIC: texts and group boxes.
//
// Styles: SS_TEXT with DT_LEFT/DT_CENTER/DT_RIGHT, DT_TOP/DT_VCENTER/DT_BOTTOM,
// DT_WORDBREAK and DT_MNEMONIC ("~x" underlines x; without it a tilde shows as
// typed); SS_GROUPBOX: a frame with the text at its top left. Other SS_ types
// show the dialog's grey only. Messages: WM_SETWINDOWPARAMS (new text),
// WM_MATCHMNEMONIC (DT_MNEMONIC texts and group boxes), WM_ENABLE.
//
// A group box is drawn over the controls inside it (they are its later
// siblings, so they lie below it): its window is masked down to the frame and
// the text, and passes every mouse event through to what lies below.
#include "ctl/control_util.h"
#include "ctl/standard_controls.h"
#include "win/window.h"

#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <cctype>

namespace pm {

namespace {

constexpr ULONG SS_TYPEMASK = 0x007f;

class GroupBox : public QWidget {
  public:
    void setTitle(const QString& title) {
        title_ = title;
        updateMask();
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect frame = frameRect();
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(frame.adjusted(1, 1, 0, 0));
        if (title_.isEmpty()) return;
        QRect text = titleRect();
        p.fillRect(text, palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, title_);
    }
    void resizeEvent(QResizeEvent*) override { updateMask(); }
    void showEvent(QShowEvent*) override { updateMask(); }

  private:
    QRect frameRect() const {
        int top = fontMetrics().height() / 2;
        return QRect(0, top, width(), std::max(0, height() - top));
    }
    QRect titleRect() const {
        QRect r = fontMetrics().boundingRect(QString(title_).remove('&'));
        return QRect(6, 0, r.width() + 6, fontMetrics().height());
    }
    // The frame's inside shows the siblings below: only the lines and the title are ours.
    void updateMask() {
        QRect frame = frameRect();
        QRegion shown = QRegion(frame) - QRegion(frame.adjusted(2, 2, -2, -2));
        if (!title_.isEmpty()) shown += titleRect();
        setMask(shown);
        if (QWidget* window = parentWidget()) window->setMask(shown.translated(pos()));
    }

    QString title_;
};

struct StaticState : ControlState {
    ULONG type = SS_TEXT;
    QLabel* label = nullptr;
    GroupBox* groupBox = nullptr;
};

StaticState* staticOf(HWND hwnd) {
    return stateOf<StaticState>(hwnd, WC_STATIC_ID);
}

Qt::Alignment alignmentOf(ULONG style) {
    Qt::Alignment a = Qt::AlignLeft;
    if (style & DT_CENTER)
        a = Qt::AlignHCenter;
    else if (style & DT_RIGHT)
        a = Qt::AlignRight;
    if (style & DT_VCENTER) return a | Qt::AlignVCenter;
    if (style & DT_BOTTOM) return a | Qt::AlignBottom;
    return a | Qt::AlignTop;
}

void showText(StaticState* st) {
    std::string text = controlText(st->hwnd);
    if (st->groupBox) st->groupBox->setTitle(qtMnemonicText(text));
    if (!st->label) return;
    if (controlStyle(st->hwnd) & DT_MNEMONIC) {
        st->label->setTextFormat(Qt::RichText);
        st->label->setText(richMnemonicText(text));
    } else {
        st->label->setTextFormat(Qt::PlainText);
        st->label->setText(qtText(text));
    }
}

QWidget* makeContent(StaticState* st, ULONG style) {
    if (st->type == SS_GROUPBOX) {
        st->groupBox = new GroupBox;
        st->groupBox->setAttribute(Qt::WA_TransparentForMouseEvents);
        return st->groupBox;
    }
    QWidget* content = nullptr;
    if (st->type == SS_TEXT) {
        st->label = new QLabel;
        st->label->setAlignment(alignmentOf(style));
        st->label->setWordWrap(style & DT_WORDBREAK);
        content = st->label;
    } else {
        content = new QWidget;
    }
    useDialogBackground(content);
    return content;
}

bool create(HWND hwnd) {
    if (!widgetsAvailable()) return false;
    auto* st = new StaticState;
    ULONG style = controlStyle(hwnd);
    st->type = style & SS_TYPEMASK;
    st->content = makeContent(st, style);
    st->content->setFocusPolicy(Qt::NoFocus);
    attachControl(hwnd, st);
    if (st->groupBox)
        if (QWidget* window = st->content->parentWidget())
            window->setAttribute(Qt::WA_TransparentForMouseEvents);
    showText(st);
    return true;
}

MRESULT matchMnemonic(StaticState* st, MPARAM mp1) {
    bool marks = st->groupBox || (controlStyle(st->hwnd) & DT_MNEMONIC);
    char m = marks ? mnemonicOf(controlText(st->hwnd)) : 0;
    char c = static_cast<char>(std::tolower(SHORT1FROMMP(mp1) & 0xff));
    return MRFROMLONG(m != 0 && m == c);
}

} // namespace

MRESULT EXPENTRY StaticWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE: return MRFROMLONG(create(hwnd) ? FALSE : TRUE);
    case WM_DESTROY: detachControl(hwnd); return nullptr;
    }
    StaticState* st = staticOf(hwnd);
    if (!st) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_SETWINDOWPARAMS: {
        MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
        if (StaticState* still = staticOf(hwnd)) showText(still);
        return r;
    }
    case WM_MATCHMNEMONIC: return matchMnemonic(st, mp1);
    case WM_ENABLE: st->content->setEnabled(SHORT1FROMMP(mp1) != 0); break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace pm
