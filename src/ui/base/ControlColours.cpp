#include "ui/base/ControlColours.h"

#include <QWidget>

void SetBaseColour(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour); // the face of a drop-down list
    control->setPalette(p);
}
