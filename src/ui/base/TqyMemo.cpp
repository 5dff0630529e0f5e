/*
 * Plain text edit painted white, switched to a focus colour on entry and back to white on leaving
 * unless a popup took the focus.
 */
#include "ui/base/TqyMemo.h"

#include "ui/base/ControlColours.h"

#include <QFocusEvent>

TqyMemo::TqyMemo(QWidget* parent) : QPlainTextEdit(parent) { SetBaseColour(this, Qt::white); }

void TqyMemo::focusInEvent(QFocusEvent* event) {
    SetBaseColour(this, isReadOnly() ? ReadOnlyFocusColour : FocusColour);
    QPlainTextEdit::focusInEvent(event);
}

void TqyMemo::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) SetBaseColour(this, Qt::white);
    QPlainTextEdit::focusOutEvent(event);
}
