// The application's event filter for the dialog keyboard interface: Tab,
// Backtab, Esc, Enter, arrows and Alt+letter pressed on any widget of a PM
// window reach the PM focus window as a sent WM_CHAR first. A TRUE result
// means the key was handled there and Qt never sees it; FALSE lets Qt deliver
// it to the widget (a control that owns the key answers FALSE).
#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;

namespace pm::qt {

class KeyFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool handleKey(QWidget* target, QKeyEvent* key);
    // The same event propagating to a parent widget is handled once.
    const QEvent* lastEvent_ = nullptr;
    QPointer<QObject> lastTarget_;
};

} // namespace pm::qt
