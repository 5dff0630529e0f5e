/*
 * Drives two progress displays: a bar updated in place, and a modal box shown late and kept alive
 * by the routine that moves it.
 */
#include "ui/base/Progress.h"

#include <QProgressBar>
#include <QProgressDialog>

#include <memory>

void ShowProgress(QProgressBar* bar, int count, int position) {
    bar->setMaximum(count);
    // For count 10, position 3 shows the bar at 3, while position 10 sets 0 and hides it.
    bar->setValue(position == count ? 0 : position);
    bar->setVisible(position < count);
}

std::function<void(int, int)> ProgressBox(QWidget* owner, const QString& caption) {
    // Each copy of the returned routine shares ownership of the box.
    auto box = std::make_shared<QProgressDialog>(caption, QString(), 0, 0, owner);
    box->setWindowTitle(caption);
    box->setCancelButton(nullptr);
    box->setWindowModality(Qt::WindowModal); // a modal box lets the event loop paint as it moves
    box->setMinimumDuration(500);
    box->setAutoClose(true);
    return [box](int done, int total) {
        // A range of 0 to 0 gives a busy indicator until the first total arrives.
        if (box->maximum() != total) box->setMaximum(total);
        box->setValue(done);
    };
}
