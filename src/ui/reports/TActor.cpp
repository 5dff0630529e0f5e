#include "ui/reports/TActor.h"

#include "ui/reports/TReporterFrm.h"
#include "core/Rights.h"
#include "core/TOperator.h"

#include <QApplication>

void TActor::Execute(TProjRep& report, int groupId) {
    if (!Operator.RequireRight(Right::Print, false)) return;
    TReporterFrm frm(QApplication::activeWindow());
    // Design follows the design right here too: the template services refuse it anyway.
    frm.SetDesignEnabled(Operator.HasRight(Right::PrintDesign));
    frm.SetGroupId(groupId);
    frm.SetReport(&report);
    frm.exec();
}
