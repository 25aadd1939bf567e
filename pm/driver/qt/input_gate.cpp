#include "driver/qt/input_gate.h"

#include <QApplication>
#include <QWidget>

namespace pm::qt {

namespace {
// The open application-modal window: Qt's own, or a top-level PM frame the
// driver marked FS_SYSMODAL (Qt's modal list does not cover every platform).
const QWidget* modalWindow() {
    if (const QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->property(kSysModalProperty).toBool()) return top;
    return nullptr;
}
} // namespace

bool inputAllowed(const QWidget* target) {
    const QWidget* modal = modalWindow();
    if (!modal || !target) return true;
    return target->window() == modal;
}

} // namespace pm::qt
