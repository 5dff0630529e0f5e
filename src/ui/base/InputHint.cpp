/*
 * Shows refusal hints as a tool tip anchored at the field's bottom-left corner, gone after three
 * seconds.
 */
#include "ui/base/InputHint.h"

#include <QString>
#include <QToolTip>
#include <QWidget>

void ShowInputHint(QWidget* field, const QString& hint) {
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), hint, field, {}, 3000);
}

void ShowNumbersOnlyHint(QWidget* field) { ShowInputHint(field, QStringLiteral("这里只能输入数字.")); }
