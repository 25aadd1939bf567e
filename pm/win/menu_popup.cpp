// A menu pops up as a QMenu shown with popup(), never exec(): the modal loop
// is ours (WinGetMsg/WinDispatchMsg), so the PM queue keeps its order while
// the menu is open. Qt's popup handling does the rest: arrows, Enter,
// mnemonics, Escape, a click outside. Separators and disabled items are
// shown and can never be chosen.
#include "win/menu_popup.h"

#include "driver/qt/coords.h"
#include "driver/qt/mnemonic.h"
#include "pm/pmwin.h"
#include "win/core_state.h"
#include "win/menu_state.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

#include <memory>

namespace pm {

namespace {

struct LoopState {
    bool closed = false;
    LONG chosen = -1;
};

void addItems(QMenu& qmenu, const MenuState& state) {
    for (const MenuItem& item : state.items) {
        if (item.style & MIS_SEPARATOR) {
            qmenu.addSeparator();
            continue;
        }
        QAction* action = qmenu.addAction(qtMnemonicText(item.text));
        action->setData(static_cast<int>(item.id));
        action->setEnabled(!(item.attribute & MIA_DISABLED));
        if (item.attribute & MIA_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}

QPoint topLeftFor(const QMenu& qmenu, const PopupPlacement& p) {
    const QPoint at = qt::fromDesktopPoint(p.at);
    const QSize size = qmenu.sizeHint();
    QPoint topLeft = p.below ? at : QPoint(at.x(), at.y() + 1 - size.height());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return topLeft;
    const QRect area = screen->geometry();
    if (p.hConstrain)
        topLeft.setX(std::clamp(topLeft.x(), area.left(),
                                std::max(area.left(), area.right() + 1 - size.width())));
    if (p.vConstrain)
        topLeft.setY(std::clamp(topLeft.y(), area.top(),
                                std::max(area.top(), area.bottom() + 1 - size.height())));
    return topLeft;
}

// Over the menu, a button the caller did not allow neither chooses nor
// closes: a second right-click on a menu opened by a right-click must not
// pick the item under the pointer. A press outside still closes the menu.
class ButtonFilter : public QObject {
  public:
    ButtonFilter(Qt::MouseButtons allowed, QObject* parent) : QObject(parent), allowed_(allowed) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease &&
            t != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* menu = qobject_cast<QWidget*>(watched);
        if (!menu || (allowed_ & mouse->button())) return false;
        return menu->rect().contains(mouse->position().toPoint());
    }

  private:
    Qt::MouseButtons allowed_;
};

Qt::MouseButtons allowedButtons(ULONG buttons) {
    if (!(buttons & (PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2))) return Qt::AllButtons;
    Qt::MouseButtons out;
    if (buttons & PU_MOUSEBUTTON1) out |= Qt::LeftButton;
    if (buttons & PU_MOUSEBUTTON2) out |= Qt::RightButton;
    return out;
}

void connectLoop(QMenu& qmenu, LoopState& loop) {
    QObject::connect(&qmenu, &QMenu::triggered, &qmenu, [&loop](QAction* a) {
        loop.chosen = a->data().toInt();
        loop.closed = true;
    });
    QObject::connect(&qmenu, &QMenu::aboutToHide, &qmenu, [&loop] {
        loop.closed = true;
        // Wakes the loop: a message for no window, dispatched to nobody.
        WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
    });
}

// false: a WM_QUIT ended the loop (posted again for the loop outside).
bool runLoop(LoopState& loop) {
    QMSG qmsg{};
    while (!loop.closed) {
        if (!WinGetMsg(core().hab, &qmsg, NULLHANDLE, 0, 0)) {
            if (qmsg.msg == WM_QUIT) WinPostMsg(qmsg.hwnd, WM_QUIT, qmsg.mp1, qmsg.mp2);
            return false;
        }
        WinDispatchMsg(core().hab, &qmsg);
    }
    return true;
}

void deliverChoice(HWND owner, bool system, LONG id) {
    if (id < 0 || !windowFromHandle(owner)) return;
    WinPostMsg(owner, system ? WM_SYSCOMMAND : WM_COMMAND, MPFROMSHORT(id),
               MPFROM2SHORT(CMDSRC_MENU, TRUE));
}

} // namespace

BOOL runPopup(HWND menu, HWND owner, const PopupPlacement& placement) {
    Window* w = windowFromHandle(menu);
    if (!w || !w->menu || w->menu->popup || !QGuiApplication::instance()) return FALSE;
    auto qmenu = std::make_unique<QMenu>();
    addItems(*qmenu, *w->menu);
    qmenu->installEventFilter(new ButtonFilter(allowedButtons(placement.buttons), qmenu.get()));
    LoopState loop;
    connectLoop(*qmenu, loop);
    w->menu->popup = qmenu.get();
    const bool system = w->menu->system;
    QAction* active = nullptr;
    for (QAction* a : qmenu->actions())
        if (placement.activeId >= 0 && a->data().toInt() == placement.activeId) active = a;
    qmenu->popup(topLeftFor(*qmenu, placement), active);
    const bool ended = runLoop(loop);
    if (!ended) qmenu->hide();
    // The menu window may have died inside the loop.
    if (Window* still = windowFromHandle(menu); still && still->menu) still->menu->popup = nullptr;
    qmenu->disconnect();
    qmenu.reset();
    if (ended) deliverChoice(owner, system, loop.chosen);
    return TRUE;
}

} // namespace pm
