// The Qt driver: every PM window is a PmWidget (top-level windows are
// frameless Qt windows, child windows child widgets), the PM queue is woken
// from Qt's event loop, and Qt's focus follows the PM focus and back.
// Windows keep their device pixels when the screen's scale changes.
#pragma once

#include "driver/driver.h"
#include "driver/qt/popup_menu.h"
#include "driver/qt/quiet_wait.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <string>

class QWidget;

namespace pm::qt {

class KeyFilter;

// The program's name as the window system is to know it; read when the
// QApplication is made.
std::string& programName();

class QtDriver final : public Driver {
  public:
    QtDriver();
    ~QtDriver() override;

    void windowCreated(Window& w) override;
    void windowDestroyed(Window& w) override;
    void windowChanged(Window& w) override;
    void windowActivated(Window& w) override;
    void flush(Window& w, std::span<const RECTL> dirty) override;
    void focusChanged(Window* w) override;
    void captureChanged(Window* w) override;
    POINTL pointerPos() override;
    POINTL lastPointerPos() override;
    SIZEL screenSize() override;
    RECTL workArea() override;
    void wait(int timeoutMs) override;
    void wake() override;
    DialogUnits dialogUnits() override;
    bool openPopup(const Window& menu, const PopupPlacement& placement,
                   PopupResult* result) override;
    void closePopup(HWND menu) override;
    std::vector<BuiltinClass> builtinClasses() override;

  private:
    // The wait through Qt's event loop, when the quiet one may not be taken.
    [[gnu::noinline]] void waitThroughQt(int timeoutMs);
    void applyGeometry(Window& w);
    void applyState(Window& w);
    void restackSiblings(const Window& w);
    void qtFocusChanged(QWidget* now);
    // A screen's scale or size may have changed: the windows keep their device
    // pixels, Qt's logical geometry follows, and the watchers are told.
    void watchScreens();
    void followScreenScale();
    void reapplyGeometry(Window& w);

    KeyFilter* keyFilter_ = nullptr;
    QTimer timeout_;
    bool woken_ = false;
    QuietWait quiet_;
    bool syncingFocus_ = false;
    QPointer<QWidget> grabbed_;
    PopupMenus popups_;
    QObject* screenWatch_ = nullptr; // the context of the screens' signals
    qreal scale_ = 1.0;
    // Every posted message is stamped with the pointer's place: it is turned
    // into desktop coordinates when it moved or the screens changed, not at
    // each message (a tick posts one every second).
    bool pointerKnown_ = false;
    QPoint pointerSeen_;
    POINTL pointerDesktop_{0, 0};
};

} // namespace pm::qt
