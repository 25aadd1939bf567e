#include "close_request.h"

#include "pm/pmwin.h"
#include "pm/pmx_qt.h"

#include <QCloseEvent>
#include <QObject>
#include <QWidget>

namespace barhost {

namespace {

class CloseToWmClose : public QObject {
  public:
    CloseToWmClose(QWidget* widget, HWND hwnd) : QObject(widget), hwnd_(hwnd) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || watched != parent()) return false;
        event->ignore(); // the window stays until the bar has saved and ends
        WinPostMsg(hwnd_, WM_CLOSE, MPVOID, MPVOID);
        return true;
    }

  private:
    HWND hwnd_;
};

} // namespace

void closeMeansWmClose(HWND window) {
    QWidget* w = pmx::windowWidget(window);
    if (!w) return;                                       // no window system: nothing can close it
    w->installEventFilter(new CloseToWmClose(w, window)); // goes with the widget
}

} // namespace barhost
