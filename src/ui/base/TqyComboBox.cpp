#include "ui/base/TqyComboBox.h"

#include "ui/base/ControlColours.h"

#include <QFocusEvent>
#include <QKeyEvent>

TqyComboBox::TqyComboBox(QWidget* parent) : QComboBox(parent) { SetBaseColour(this, Qt::white); }

void TqyComboBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        focusNextPrevChild(mods != Qt::ShiftModifier);
        event->accept();
        return;
    }
    // In a drop-down list Delete means "no choice"; currentIndexChanged(-1) reports it.
    if (event->key() == Qt::Key_Delete && !isEditable()) {
        setCurrentIndex(-1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TqyComboBox::focusInEvent(QFocusEvent* event) {
    // An editable box gets a completer when made editable; the user types before any completion.
    if (completer()) setCompleter(nullptr);
    SetBaseColour(this, FocusColour);
    QComboBox::focusInEvent(event);
}

void TqyComboBox::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) SetBaseColour(this, Qt::white);
    QComboBox::focusOutEvent(event);
}
