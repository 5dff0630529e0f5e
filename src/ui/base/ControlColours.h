#pragma once
// The colours the program's controls take while focused; shared by the Tqy controls.

#include <QColor>

class QWidget;

// The focus colour of edits, pickers and combo boxes ("aqua").
inline const QColor FocusColour{Qt::cyan};
// The focus colour of read-only edits and memos.
inline const QColor ReadOnlyFocusColour{Qt::yellow};

// Paints the control's entry area (and, for button-like controls, its face) in `colour`.
void SetBaseColour(QWidget* control, const QColor& colour);
