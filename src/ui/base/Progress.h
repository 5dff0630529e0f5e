#pragma once
// The progress routine of windows running long calculations.

class QProgressBar;

// Sets the bar's maximum to `count` and its value to `position`; a position equal to the
// count resets the value to 0. The bar shows only while the position is below the count.
void ShowProgress(QProgressBar* bar, int count, int position);
