// A menu pops up as a QMenu shown with popup(), never exec(): the modal loop
// is the core's, so the PM queue keeps its order while the menu is open. Qt's
// popup handling does the rest: arrows, Enter, mnemonics, Escape (the keys
// only with PU_KEYBOARD), a click outside. Separators and disabled items are shown and cannot be
// triggered.
#include "driver/qt/popup_menu.h"

#include "driver/qt/deferred_delete.h"

#include "driver/qt/coords.h"
#include "driver/qt/qt_mnemonic.h"
#include "pm/pmwin.h"
#include "win/menu_state.h"
#include "win/window.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace pm::qt {

namespace {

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
    const QPoint at = fromDesktopPoint(p.at);
    const QSize size = qmenu.sizeHint();
    QPoint topLeft = p.below ? at : QPoint(at.x(), at.y() + 1 - size.height());
    // Kept on the monitor where it was asked for: a bar on the second monitor
    // has its menus there, not pulled over to the primary one.
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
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
// Without PU_KEYBOARD the keys do nothing in the menu but Escape, which
// still takes it away.
class ButtonFilter : public QObject {
  public:
    ButtonFilter(Qt::MouseButtons allowed, bool keyboard, QObject* parent)
        : QObject(parent), allowed_(allowed), keyboard_(keyboard) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::KeyPress || t == QEvent::ShortcutOverride)
            return !keyboard_ && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape;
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
    bool keyboard_;
};

Qt::MouseButtons allowedButtons(ULONG buttons) {
    if (!(buttons & (PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2))) return Qt::AllButtons;
    Qt::MouseButtons out;
    if (buttons & PU_MOUSEBUTTON1) out |= Qt::LeftButton;
    if (buttons & PU_MOUSEBUTTON2) out |= Qt::RightButton;
    return out;
}

void reportTo(QMenu& qmenu, PopupResult* result) {
    QObject::connect(&qmenu, &QMenu::triggered, &qmenu, [result](QAction* a) {
        result->chosen = a->data().toInt();
        result->closed = true;
    });
    QObject::connect(&qmenu, &QMenu::aboutToHide, &qmenu, [result] {
        result->closed = true;
        // Wakes the loop: a message for no window, dispatched to nobody.
        WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
    });
}

} // namespace

PopupMenus::PopupMenus() = default;
PopupMenus::~PopupMenus() = default;

bool PopupMenus::open(const Window& menu, const PopupPlacement& placement, PopupResult* result) {
    if (!menu.menu || shown_.count(menu.hwnd) || !QGuiApplication::instance()) return false;
    auto qmenu = std::make_unique<QMenu>();
    addItems(*qmenu, *menu.menu);
    qmenu->installEventFilter(
        new ButtonFilter(allowedButtons(placement.buttons), placement.keyboard, qmenu.get()));
    reportTo(*qmenu, result);
    QAction* active = nullptr;
    for (QAction* a : qmenu->actions())
        if (placement.activeId >= 0 && a->data().toInt() == placement.activeId) active = a;
    qmenu->popup(topLeftFor(*qmenu, placement), active);
    shown_[menu.hwnd] = std::move(qmenu);
    return true;
}

void PopupMenus::close(HWND menu) {
    auto it = shown_.find(menu);
    if (it == shown_.end()) return;
    std::unique_ptr<QMenu> qmenu = std::move(it->second);
    shown_.erase(it);
    if (!qmenu->isVisible()) {
        qmenu->disconnect();
        return; // closed by the user: its own handlers have returned
    }
    // Still shown: the loop ended another way (a WM_QUIT), or the menu window
    // is being destroyed, maybe from inside some Qt event handler. Hiding it
    // reports the menu closed; Qt deletes it once back in its event loop.
    qmenu->hide();
    qmenu->disconnect();
    deleteLaterFromWait(qmenu.release());
}

} // namespace pm::qt
