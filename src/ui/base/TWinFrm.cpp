#include "ui/base/TWinFrm.h"

#include <QKeyEvent>

TWinFrm::TWinFrm(QWidget* parent)
    : TaFrm(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void TWinFrm::keyPressEvent(QKeyEvent* event) {
    // The key arrives here only when the control with the focus let it through: an open list
    // or cell editor takes its Escape for itself.
    if (m_escapeCloses && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    TaFrm::keyPressEvent(event);
}
