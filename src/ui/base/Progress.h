#pragma once
// The progress routine of windows running long calculations.

#include <functional>

class QProgressBar;
class QString;
class QWidget;

// Sets the bar's maximum to `count` and its value to `position`; a position equal to the
// count resets the value to 0. The bar shows only while the position is below the count.
void ShowProgress(QProgressBar* bar, int count, int position);

// A progress box over the owner for work that may take a while (an export, a long query): the
// returned routine takes (done, total), shows the box after half a second and lets the
// windows repaint meanwhile. The box closes when total is reached or the last copy of the
// routine goes.
std::function<void(int done, int total)> ProgressBox(QWidget* owner, const QString& caption);
