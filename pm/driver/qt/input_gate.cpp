#include "driver/qt/input_gate.h"

#include <QApplication>
#include <QWidget>

namespace pm::qt {

bool inputAllowed(const QWidget* target) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !target) return true;
    return target->window() == modal;
}

} // namespace pm::qt
