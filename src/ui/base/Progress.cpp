#include "ui/base/Progress.h"

#include <QProgressBar>

void ShowProgress(QProgressBar* bar, int count, int position) {
    bar->setMaximum(count);
    bar->setValue(position == count ? 0 : position);
    bar->setVisible(position < count);
}
