#pragma once
// Tells the user why a typed key was refused, in a tool tip under the field, instead of
// dropping it without a word.

class QWidget;
class QString;

// Shows the hint below the widget for a few seconds.
void ShowInputHint(QWidget* field, const QString& hint);
// The hint of a field that takes numbers only.
void ShowNumbersOnlyHint(QWidget* field);
