#include "ui/base/TWinFrm.h"

TWinFrm::TWinFrm(QWidget* parent)
    : TaFrm(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
}
