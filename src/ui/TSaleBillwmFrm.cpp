/*
 * Supplies the sale document window's fixed settings and its opener, which checks the operator's
 * right, then builds the window over the owner and loads the requested document.
 */
#include "TSaleBillwmFrm.h"

TBillWindowInfo TSaleWindowKind::Info() {
    return {QStringLiteral("SaleBillwmFrm"), QStringLiteral("销货单"),       QStringLiteral("销售单 - %1"),
            QStringLiteral("客户"),          QStringLiteral("销售"),         QStringLiteral("lkpClient1"),
            QStringLiteral("lkpSaleman1"),   QStringLiteral("..."),          QStringLiteral("历史售价信息"),
            290,                             17,                             17,
            19,                              2};
}

bool TSaleBillwmFrm::Open(QWidget* owner, int id, TSaleBillwmFrm** window) {
    // The right is required before any window is built; the purchase opener makes no such check.
    Operator.RequireRight(17);
    auto* frm = new TSaleBillwmFrm(owner);
    if (window) *window = frm;
    return frm->ShowOn(id);
}
