/*
 * Shows a report's preview and designer as modal dialogs over the active window. Design first
 * clears the stay-on-top flag from each visible top-level window that has it, runs the designer,
 * then gives the flag back.
 */
#include "ui/reports/TReportWindows.h"

#include "ui/reports/TReportDesignerFrm.h"
#include "ui/reports/TReportPreviewFrm.h"

#include <QApplication>
#include <QPointer>

void TReportWindows::Preview(TRep& report) {
    TReportPreviewFrm frm(report.Prepare(), report.Template().Title, QApplication::activeWindow());
    frm.exec();
}

void TReportWindows::Design(TRep& report) {
    // QPointer turns null if a window is destroyed while the designer is open, so the restore loop
    // skips it.
    QList<QPointer<QWidget>> onTop;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
            onTop << w;
            w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            // Changing window flags hides a widget, so it is shown again.
            w->show();
        }
    {
        TReportDesignerFrm frm(report, QApplication::activeWindow());
        frm.exec();
    }
    for (const QPointer<QWidget>& w : onTop)
        if (w) {
            w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            w->show();
        }
}
